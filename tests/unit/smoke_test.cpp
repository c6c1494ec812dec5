/*
 * Drives the headless program past its title with one key, ending after three frames, then checks
 * the run's counts.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

TEST(smoke, title_then_frames_until_the_limit) {
  headless_platform p;
  p.press_at(0, 0, 'q');
  p.end_after_frames(3);
  EXPECT_EQ(run_headless(p), run_ending::frame_limit);
  EXPECT_EQ(p.frames_presented(), 3);
  EXPECT_EQ(p.polls_per_frame()[1], 7500);
}
