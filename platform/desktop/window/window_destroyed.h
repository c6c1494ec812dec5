// The program's window destroyed by another client (`xdotool windowclose`, say): no window is
// left to play in and no key to read.  It says "the window was destroyed" in one line on standard
// error and ends the program with status 1 through the main-loop thread.
//
// freeglut destroys the window itself after a close, which has asked for the ending first: that
// is an ordinary close, and says nothing.
#pragma once

// Called on the window thread once the window exists.  From here on an X error that says the
// window is no longer there (a redraw that met it gone) counts as its destruction; every other
// X error is left to the handler that was there before.
void end_on_destroyed_window(unsigned long window);

// Called by the key thread when the server tells it that the window is gone, and by the X error
// handler above on whichever thread met the error.
void window_destroyed();
