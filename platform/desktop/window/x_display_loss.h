// The X connection lost while the program runs: the server ended, or the connection cut.
#pragma once

class desktop_platform;

// From here on a lost X connection says "lost the X display" in one line on standard error and
// ends the program with status 1.  Called first, before any connection is opened: until
// `end_on_lost_display` the program has nothing to close, and the loss ends the process at once.
void watch_for_lost_display();

// From here on the loss ends the program through the main-loop thread, like any other ending, so
// the audio device is closed by that thread alone.  Xlib's own answer, exit() on whichever thread
// met the loss, would run the process's teardown under the threads still playing.  Called once
// the program's threads run.
void end_on_lost_display(desktop_platform& platform);

// The ending itself, for whatever meets the loss: Xlib, freeglut, a crash on the dead connection.
// Says so once, however many threads meet it, asks for the ending, and parks the calling thread
// for good.  Async-signal-safe.
[[noreturn]] void end_for_lost_display();
