// The order of a frame's steps and of the six slots, as the player sees and hears it in a game run
// whole, with the bugs made to order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/rigged_rolls.h"
#include "tests/support/rules_fixtures.h"

namespace {

// The chewing handles that spawns stopped, in order; handle k is slot k's.
std::vector<int> slots_spawned(const headless_platform& p) {
  std::vector<int> handles;
  for (const sound_event& stop : sounds_of(p, sound_call::stop)) handles.push_back(stop.handle);
  return handles;
}

// Every pixel of the area that is not the cleared page's brown, with its colour.
std::map<pixel_point, int> drawn_in(const page_pixels& page, pixel_area area) {
  std::map<pixel_point, int> drawn;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x)
      if (pixel_at(page, x, y) != brown) drawn[{x, y}] = pixel_at(page, x, y);
  return drawn;
}

}  // namespace

TEST(frame_order, each_slot_rolls_is_placed_and_drawn_before_the_next_and_the_higher_slot_lies_on_top) {
  // Two bugs spawn in frame 1 at the right entry point (325, 60), where kinds 1 and 4 already show
  // their left ends: kind 1's three red circles are kind 4's middle three, which are green.
  struct slot_kinds {
    int slot_1, slot_2;
  };
  for (const slot_kinds kinds : {slot_kinds{1, 4}, slot_kinds{4, 1}}) {
    SCOPED_TRACE(testing::Message() << "kinds " << kinds.slot_1 << " then " << kinds.slot_2);
    headless_platform p;
    rigged_rolls rolls(p);
    rolls.spawn_at(1, static_cast<float>(kinds.slot_1), 4, 60);
    rolls.spawn_at(1, static_cast<float>(kinds.slot_2), 4, 60);
    p.press_at(0, 0, 'q');
    ASSERT_EQ(play_frames(p, 1), run_ending::frame_limit);
    EXPECT_EQ(rolls.orders_left(), 0u);

    // The frame's first roll is slot 1's, and slot 2 rolls after slot 1's placing.
    EXPECT_EQ(slots_spawned(p), (std::vector<int>{1, 2}));
    for (const sound_event& stop : sounds_of(p, sound_call::stop)) EXPECT_EQ(stop.frame, 1);
    // Both drawn in the frame of their spawn, slot 2's over slot 1's.
    std::map<pixel_point, int> expected;
    for (const int kind : {kinds.slot_1, kinds.slot_2})
      for (const pixel_point& pixel : kind_pixels(kind, 325, 60)) expected[pixel] = kind_pictures()[kind].colour;
    EXPECT_EQ(drawn_in(p.frames()[1].pixels, {280, 20, screen_width - 1, 100}), expected);
  }
}

TEST(frame_order, the_bugs_move_before_the_shot_is_tested) {
  // A kind-0 bug from the right at (325, 125) walks left one pixel in every fifth frame; the title's
  // "j" sends the shot right from (125, 125), stepped first in frame 2.  In frame 165 the bug moves
  // to x 292, and the shot, stepped to 289, is on its box's left edge: the third frame inside, 167,
  // kills.  Tested against the bug before its move, the shot would first count in frame 166.
  headless_platform p;
  rigged_rolls rolls(p);
  rolls.spawn_at(1, 0, 4, 125);
  p.press_at(0, 0, 'j');
  p.keep_frames = false;
  ASSERT_EQ(play_frames(p, 170), run_ending::frame_limit);
  ASSERT_EQ(slots_spawned(p), (std::vector<int>{1}));

  const std::vector<sound_event> kills = sounds_of(p, sound_call::play, "kill.ogg");
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].frame, 167);
}
