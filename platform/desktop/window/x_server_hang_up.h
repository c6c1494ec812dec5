// Whether the X server is still there, asked of the sockets of the program's connections.
//
// When the server ends, the kernel closes its end of every client's socket; the program's own end
// then reports a hang-up, whatever Xlib or xcb have or have not noticed yet.  Only that counts as a
// lost display here: a library that fails or crashes on a connection whose server is still there
// has met a fault of its own.
#pragma once

// Adds a connection's descriptor to those asked: the key connection, which the program holds
// from start to end, then freeglut's once the window exists.  On the first thread, which becomes
// the window thread, before the key thread starts.
void watch_x_server_on(int descriptor);

// True when the server has hung up on one of those connections by now.  It never waits: a
// warning on a live server goes on at once.  False while none is being watched.
// Async-signal-safe: a poll(2) on the descriptors and nothing else.
bool x_server_gone();

// The same, but on a live server it waits up to a second for a hang-up before it gives false:
// a server that is being killed closes its clients' sockets one after another, so a failure that
// one connection met may come a moment before the hang-up of another.  Only for a failure that
// ends the program anyway, whose line the wait lets be the lost display's.  Async-signal-safe.
bool x_server_gone_or_going();
