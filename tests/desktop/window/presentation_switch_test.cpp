// Alt+Enter presses that come faster than the window changes: the window is brought to the mode
// the count gives, one change a loop step, from the full-screen state freeglut has applied.
#include <gtest/gtest.h>

#include "platform/desktop/window/presentation_switch.h"

namespace {

// freeglut's side, as the switch sees it: a change asked before a loop step has been applied
// when the switch is next asked; a window just left is placed on the step after.
struct window_under_test {
  presentation_switch steps;
  bool full_screen = false;
  bool placed = true;

  // One loop step; gives the change that was asked before it.
  window_change loop_step(unsigned presses) {
    const window_change change = steps.next_change(presses, true, full_screen);
    if (change == window_change::enter_full_screen) full_screen = true;
    if (change == window_change::leave_full_screen) {
      EXPECT_TRUE(full_screen) << "left a window that was not full screen";
      full_screen = false;
      placed = false;
    }
    if (change == window_change::place_window) placed = true;
    return change;
  }
  void settle(unsigned presses) {
    for (int step = 0; step < 10; ++step)
      if (loop_step(presses) == window_change::none && placed) return;
    ADD_FAILURE() << "still changing after 10 loop steps";
  }
};

struct press_case {
  unsigned presses;
  presentation_mode mode;
};

constexpr press_case press_cases[] = {
    {0, presentation_mode::stretched},       {1, presentation_mode::stretched_smoothed},
    {3, presentation_mode::square_smoothed}, {4, presentation_mode::windowed},
    {5, presentation_mode::stretched},       {20, presentation_mode::stretched},
    {22, presentation_mode::square_pixels},  {24, presentation_mode::windowed},
};

TEST(presentation_switch, presses_at_once_bring_the_window_to_the_mode_their_count_gives) {
  for (const press_case& c : press_cases) {
    SCOPED_TRACE(std::to_string(c.presses) + " presses");
    window_under_test window;
    window.settle(0);  // the game's full-screen request
    ASSERT_TRUE(window.full_screen);
    window.settle(c.presses);
    EXPECT_EQ(window.steps.mode(), c.mode);
    EXPECT_EQ(window.full_screen, is_full_screen(c.mode));
  }
}

TEST(presentation_switch, a_window_left_full_screen_is_placed_on_the_next_step_before_any_other_change) {
  window_under_test window;
  window.settle(0);
  // Out of full screen and, by the next presses, straight back in.
  EXPECT_EQ(window.loop_step(4), window_change::leave_full_screen);
  EXPECT_EQ(window.loop_step(5), window_change::place_window);
  EXPECT_EQ(window.loop_step(5), window_change::enter_full_screen);
  EXPECT_EQ(window.loop_step(5), window_change::none);
}

TEST(presentation_switch, each_mode_change_is_told_once) {
  presentation_switch steps;
  steps.next_change(0, false, false);
  EXPECT_FALSE(steps.take_mode_change());
  steps.next_change(0, true, false);
  EXPECT_TRUE(steps.take_mode_change());
  EXPECT_FALSE(steps.take_mode_change());
  steps.next_change(2, true, true);
  EXPECT_TRUE(steps.take_mode_change());
  EXPECT_EQ(steps.mode(), presentation_mode::square_pixels);
}

}  // namespace
