// The X connection lost while the program runs: the server ended, or the connection cut.
#pragma once

class desktop_platform;

// From here on, a lost X connection says "lost the X display" in one line on standard error and
// ends the program with status 1 through the main-loop thread, like any other ending, so the
// audio device is closed by that thread alone.  Xlib's own answer, exit() on whichever thread
// met the loss, would run the process's teardown under the threads still playing.
void end_on_lost_display(desktop_platform& platform);
