// The X connection lost while the program runs: the server ended, or the connection cut.
#pragma once

// From here on a lost X connection says "lost the X display" in one line on standard error and
// ends the program with status 1, through `window_ending`: Xlib's own answer, exit() on whichever
// thread met the loss, would run the process's teardown under the threads still playing.
// Called first, before any connection is opened.
void watch_for_lost_display();

// The ending itself, for whatever meets the loss: Xlib, freeglut, a crash on the dead connection.
// Parks the calling thread for good.  Async-signal-safe.
[[noreturn]] void end_for_lost_display();
