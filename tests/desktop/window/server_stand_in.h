// A socket pair stands for an X connection of the program's: the other end is the server's.
#pragma once

#include <sys/socket.h>

#include <cstdlib>

#include "platform/desktop/window/x_server_hang_up.h"

// Watches the program's end; closing the end this gives hangs the server up.
inline int watch_a_server() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::abort();
  watch_x_server_on(ends[0]);
  return ends[1];
}
