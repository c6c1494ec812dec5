/*
 * Reads the monotonic clock in thirds of a nanosecond, tightens the calling thread's timer slack,
 * and holds the pacer's out-of-line steps.
 */
#include "platform/desktop/poll_pacer.h"

#include <sys/prctl.h>

#include <chrono>

poll_time poll_clock_now() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() * 3;
}

void keep_timers_tight() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

// The first poll comes now.
void poll_pacer::start_afresh() {
  clock_seen_ = clock_();
  scheduled_ = clock_seen_ - poll_period;
}

bool poll_pacer::read_clock(poll_time time) {
  clock_seen_ = clock_();
  return time <= clock_seen_;
}

std::int64_t poll_pacer::frame_end_ns() const {
  const poll_time end = scheduled_ + (polls_per_frame - polls_in_frame_) * poll_period;
  // Thirds are turned back to nanoseconds rounding up, so 3001 thirds gives 1001 ns and the sleep
  // never ends before the poll is due.
  return (end + 2) / 3;
}
