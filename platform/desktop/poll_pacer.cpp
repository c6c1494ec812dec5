#include "platform/desktop/poll_pacer.h"

#include <chrono>

namespace {

std::int64_t now_in_thirds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() * 3;
}

}  // namespace

// Against a running deadline, so that the few nanoseconds each clock read overshoots do not add
// up over a frame's 7,500 polls.  After a long gap (a pause, a slow frame) the deadline starts
// afresh from now, so the game never races to catch up for more than a moment.
void poll_pacer::wait_turn() {
  std::int64_t now = now_in_thirds();
  deadline_thirds_ += poll_cost_thirds;
  if (now - deadline_thirds_ > catch_up_limit_thirds) deadline_thirds_ = now;
  while (now < deadline_thirds_) now = now_in_thirds();
}
