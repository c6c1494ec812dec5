// The game thread's sleep with a deadline: an absolute time in nanoseconds on CLOCK_MONOTONIC,
// slept until and no longer.
#include "platform/desktop/wake_signal.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/desktop/monotonic_now.h"
#include "tests/desktop/within_10_s.h"

namespace {

// How long after its deadline, `ahead_ns` from now, a wait_until returns.
std::int64_t woke_after_deadline(std::int64_t ahead_ns) {
  static wake_signal signal;
  const std::int64_t deadline = monotonic_now_ns() + ahead_ns;
  const std::function<std::int64_t()> sleep = [deadline] {
    signal.wait_until(signal.count(), deadline);
    return monotonic_now_ns();
  };
  return within_10_s(sleep, "a sleep until " + std::to_string(ahead_ns) + " ns from now") - deadline;
}

TEST(wake_signal, wait_until_sleeps_until_its_deadline_on_the_monotonic_clock) {
  for (const std::int64_t ahead_ns : {std::int64_t{20'000'000}, std::int64_t{300'000'000}}) {
    EXPECT_GE(woke_after_deadline(ahead_ns), 0) << "woke before a deadline " << ahead_ns << " ns ahead";
  }
  EXPECT_GE(woke_after_deadline(-1'000'000), 0);  // a deadline passed already ends the sleep at once
}

}  // namespace
