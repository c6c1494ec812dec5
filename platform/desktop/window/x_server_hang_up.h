// Whether the X server is still there, asked of the socket of the program's key connection.
//
// When the server ends, the kernel closes its end of every client's socket; the program's own end
// then reports a hang-up, whatever Xlib or xcb have or have not noticed yet.  Only that counts as a
// lost display here: a library that fails or crashes on a connection whose server is still there
// has met a fault of its own.
#pragma once

// Remembers the descriptor of the key connection, the one the program holds from start to end.
// Any thread, once, before the window is created.
void watch_x_server_on(int descriptor);

// True when the server has hung up on that connection, or does so within a second: a server
// that is being killed closes its clients' sockets one after another, so a connection of
// freeglut's may see the end a moment before ours does.  So a failure on a live server waits that
// second before it is let through.  False while none is being watched.  Async-signal-safe: a
// poll(2) on the descriptor and nothing else.
bool x_server_gone();
