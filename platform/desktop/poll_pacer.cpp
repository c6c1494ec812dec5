#include "platform/desktop/poll_pacer.h"

#include <chrono>

namespace {

std::int64_t now_in_thirds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() * 3;
}

}  // namespace

// Measured from the previous return, not from a running deadline: after a long gap (a pause, a
// slow frame) the next poll is simply on time again, and the game never races to catch up.
void poll_pacer::wait_turn() {
  const std::int64_t earliest = last_return_thirds_ + poll_cost_thirds;
  std::int64_t now = now_in_thirds();
  while (now < earliest) now = now_in_thirds();
  last_return_thirds_ = now;
}
