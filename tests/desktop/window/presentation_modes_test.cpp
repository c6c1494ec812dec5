/*
 * Tests the five presentation modes: the Alt+Enter order with which modes are full screen or
 * smoothed, and where the page lands on a screen of a given size.
 */
#include "platform/desktop/window/presentation_modes.h"

#include <gtest/gtest.h>

namespace {

TEST(presentation_modes, alt_enter_steps_through_the_five_and_back) {
  using m = presentation_mode;
  const m order[] = {m::stretched, m::stretched_smoothed, m::square_pixels, m::square_smoothed, m::windowed,
                     m::stretched};
  // The sixth entry repeats stretched, so the fifth comparison checks that windowed wraps back to
  // the start.
  for (int i = 0; i + 1 < 6; ++i) EXPECT_EQ(next_mode(order[i]), order[i + 1]) << i;
  EXPECT_FALSE(is_full_screen(m::windowed));
  EXPECT_TRUE(is_full_screen(m::square_smoothed));
  EXPECT_FALSE(is_smoothed(m::stretched));
  EXPECT_TRUE(is_smoothed(m::stretched_smoothed));
  EXPECT_FALSE(is_smoothed(m::square_pixels));
  EXPECT_TRUE(is_smoothed(m::square_smoothed));
  EXPECT_FALSE(is_smoothed(m::windowed));
}

// One screen size in one mode, with the page area place_page is expected to give.
struct placing_case {
  presentation_mode mode;
  int width, height;
  page_area expected;
};

// Square pixels keep a 1.6 ratio: 1080 high gives 1728 wide, centred with (1920 - 1728) / 2 = 96
// on the left; 1280 wide gives 800 high, with (1024 - 800) / 2 = 112 above.
TEST(presentation_modes, places_the_page_stretched_or_with_square_pixels) {
  const placing_case cases[] = {
      {presentation_mode::stretched, 1920, 1080, {0, 0, 1920, 1080}},
      {presentation_mode::windowed, 640, 400, {0, 0, 640, 400}},
      {presentation_mode::square_pixels, 1920, 1080, {96, 0, 1728, 1080}},  // bars left and right
      {presentation_mode::square_smoothed, 1280, 1024, {0, 112, 1280, 800}},  // bars above and below
      {presentation_mode::square_pixels, 640, 400, {0, 0, 640, 400}},
  };
  for (const placing_case& c : cases) {
    const page_area area = place_page(c.mode, c.width, c.height);
    EXPECT_EQ(area.x, c.expected.x);
    EXPECT_EQ(area.y, c.expected.y);
    EXPECT_EQ(area.width, c.expected.width);
    EXPECT_EQ(area.height, c.expected.height);
  }
}

}  // namespace
