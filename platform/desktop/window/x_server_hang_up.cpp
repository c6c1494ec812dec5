#include "platform/desktop/window/x_server_hang_up.h"

#include <poll.h>

#include <atomic>
#include <cerrno>

namespace {

// Written once by the first thread, read by whichever thread meets a failure, in a signal handler too.
std::atomic<int> watched_descriptor{-1};
constexpr int hang_up_grace_ms = 1000;

}  // namespace

void watch_x_server_on(int descriptor) { watched_descriptor.store(descriptor, std::memory_order_release); }

bool x_server_gone() {
  const int descriptor = watched_descriptor.load(std::memory_order_acquire);
  if (descriptor < 0) return false;
  // Only the hang-up is asked for: events waiting to be read do not end the wait.
  pollfd connection{descriptor, POLLRDHUP, 0};
  int ready;
  do ready = poll(&connection, 1, hang_up_grace_ms);
  while (ready < 0 && errno == EINTR);
  return ready > 0 && (connection.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}
