// The polls' schedule on a clock the test moves by hand, and the real clock it keeps to.
#include "platform/desktop/poll_pacer.h"

#include <gtest/gtest.h>

#include "tests/desktop/monotonic_now.h"

namespace {

constexpr poll_time second = 3'000'000'000;
constexpr poll_time millisecond = 3'000'000;
poll_time now = 0;
poll_time test_clock() { return now; }

class poll_pacer_test : public testing::Test {
 protected:
  poll_pacer_test() { now = 100 * second; }
  poll_pacer pacer{test_clock};
};

TEST_F(poll_pacer_test, polls_come_two_thirds_of_a_microsecond_apart_from_the_first_on) {
  const poll_time first = pacer.next_poll();
  EXPECT_EQ(first, now);
  EXPECT_TRUE(pacer.reached(first));
  const poll_time second_poll = pacer.next_poll();
  EXPECT_EQ(second_poll, first + 2000);
  EXPECT_FALSE(pacer.reached(second_poll));
  now += 2000;
  EXPECT_TRUE(pacer.reached(second_poll));
  EXPECT_EQ(pacer.restarts(), 0);
}

TEST_F(poll_pacer_test, a_frame_ends_at_its_7500th_poll_and_the_next_runs_on_from_there) {
  const poll_time start = pacer.next_poll();
  const std::int64_t first_end_ns = (start + 7499 * 2000 + 2) / 3;  // rounded up: never early
  EXPECT_EQ(pacer.frame_end_ns(), first_end_ns);
  for (int poll = 2; poll <= 7500; ++poll) pacer.next_poll();
  EXPECT_EQ(pacer.frame_end_ns(), first_end_ns);
  pacer.next_poll();
  EXPECT_EQ(pacer.frame_end_ns(), first_end_ns + 5'000'000);
}

// Time lost is made up by polls that come at once; only a gap of over 50 ms starts afresh.  A gap
// is seen at the first clock reading after it, so the poll after that one shows the outcome.
TEST_F(poll_pacer_test, time_lost_is_made_up_and_only_a_gap_over_50_ms_starts_the_schedule_afresh) {
  struct gap_case {
    poll_time gap;
    bool starts_afresh;
  };
  for (const gap_case& c : {gap_case{5 * millisecond, false}, gap_case{49 * millisecond, false},
                            gap_case{51 * millisecond, true}, gap_case{10 * second, true}}) {
    poll_pacer fresh(test_clock);
    const poll_time first = fresh.next_poll();
    now += c.gap;
    const poll_time after_gap = fresh.next_poll();
    EXPECT_TRUE(fresh.reached(after_gap));
    const poll_time next = fresh.next_poll();
    EXPECT_EQ(next, c.starts_afresh ? now : first + 2 * 2000) << c.gap / millisecond << " ms";
    EXPECT_EQ(fresh.restarts(), c.starts_afresh ? 1 : 0);
    // Catching up, the polls after it come at once; started afresh, they keep to the clock.
    EXPECT_EQ(fresh.reached(next + 2000), !c.starts_afresh);
  }
}

// The real clock between readings of CLOCK_MONOTONIC taken just before and just after it: the
// bounds hold however long the thread is held up between them.  A clock in other units (the game
// at 133 or 300 frames a second) lies outside them by seconds.

TEST(poll_clock, reads_thirds_of_a_nanosecond_on_the_monotonic_clock_and_frames_end_on_it) {
  for (int reading = 0; reading < 1000; ++reading) {
    const std::int64_t before = monotonic_now_ns();
    const poll_time now_read = poll_clock_now();
    const std::int64_t after = monotonic_now_ns();
    ASSERT_GE(now_read, before * 3);
    ASSERT_LE(now_read, after * 3);
  }
  // The sleep's deadline, in nanoseconds on that clock: 7,499 polls of 2/3 us after the first.
  poll_pacer real;
  const std::int64_t before = monotonic_now_ns();
  real.next_poll();
  const std::int64_t after = monotonic_now_ns();
  EXPECT_GE(real.frame_end_ns(), before + 4'999'333);
  EXPECT_LE(real.frame_end_ns(), after + 4'999'334);
}

}  // namespace
