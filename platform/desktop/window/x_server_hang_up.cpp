#include "platform/desktop/window/x_server_hang_up.h"

#include <poll.h>

#include <atomic>
#include <cerrno>

namespace {

// Written by the first thread before the window thread's event loop, read by whichever thread
// meets a failure, in a signal handler too.
constexpr int most_watched = 2;
std::atomic<int> watched_descriptors[most_watched] = {-1, -1};
constexpr int hang_up_grace_ms = 1000;

bool hung_up_within(int timeout_ms) {
  pollfd connections[most_watched];
  nfds_t count = 0;
  for (const std::atomic<int>& watched : watched_descriptors) {
    const int descriptor = watched.load(std::memory_order_acquire);
    // Only the hang-up is asked for: events waiting to be read do not end the wait.
    if (descriptor >= 0) connections[count++] = {descriptor, POLLRDHUP, 0};
  }
  if (count == 0) return false;
  int ready;
  do ready = poll(connections, count, timeout_ms);
  while (ready < 0 && errno == EINTR);
  for (nfds_t i = 0; ready > 0 && i < count; ++i)
    if ((connections[i].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  return false;
}

}  // namespace

void watch_x_server_on(int descriptor) {
  for (std::atomic<int>& watched : watched_descriptors) {
    int free_slot = -1;
    if (watched.compare_exchange_strong(free_slot, descriptor, std::memory_order_acq_rel)) return;
  }
}

bool x_server_gone() { return hung_up_within(0); }

bool x_server_gone_or_going() { return hung_up_within(hang_up_grace_ms); }
