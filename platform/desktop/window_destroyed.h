// The program's window destroyed by another client (`xdotool windowclose`, say).
#pragma once

class desktop_platform;

// Called by the key thread when the window is gone.  freeglut destroys the window itself after
// a close, which has asked for the ending first: that is an ordinary close and says nothing.  Any
// other destruction leaves no window to play in and no key to read: it says "the window was
// destroyed" in one line on standard error and ends the program with status 1.
void end_on_destroyed_window(desktop_platform& platform);
