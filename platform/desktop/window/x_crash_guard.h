// A crash inside the X libraries on a connection whose server has gone.
//
// Mesa's GLX, set up by freeglut while the window is made, follows replies that xcb gives as null
// once the connection has died, and Xlib's handler for a lost connection never hears of it: the
// server killed during start-up ended the program with a segmentation fault.  Such a crash is the
// loss of the display, and ends the program as that does.  Any other crash stays what it is: with
// the server still there the signal's default action is put back and the fault happens again,
// with its core dump.
#pragma once

// Installs the handler for SIGSEGV and SIGBUS.  Once, on the first thread, after the server has
// been given to `watch_x_server_on`.
void guard_against_crashes_on_a_lost_display();
