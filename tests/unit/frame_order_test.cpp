// The order of a frame's steps and of the six slots, as the player sees and hears it in a game run
// whole, with the bugs made to order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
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

// A bug as the picture shows it.
std::pair<std::set<pixel_point>, int> bug(int kind, int x, int y) {
  return {kind_pixels(kind, x, y), kind_pictures()[kind].colour};
}

// Where bugs from the right edge show, clear of the ghosts at (0, 0).
constexpr pixel_area right_edge{280, 20, screen_width - 1, 100};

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
    EXPECT_EQ(colours_in(p.frames()[1].pixels, right_edge),
              painted(right_edge, {bug(kinds.slot_1, 325, 60), bug(kinds.slot_2, 325, 60)}));
  }
}

TEST(frame_order, a_bug_is_drawn_where_it_stood_before_the_frames_move) {
  // Placed in frame 5, a movement frame, the bug is drawn at its entry point and then takes its
  // first step in that same frame: frame 6 shows it one pixel nearer the castle centre on each axis.
  headless_platform p;
  rigged_rolls rolls(p);
  rolls.spawn_at(5, 1, 4, 60);
  p.press_at(0, 0, 'q');
  ASSERT_EQ(play_frames(p, 6), run_ending::frame_limit);
  ASSERT_EQ(slots_spawned(p), (std::vector<int>{1}));

  EXPECT_EQ(colours_in(p.frames()[4].pixels, right_edge), painted(right_edge, {}));
  EXPECT_EQ(colours_in(p.frames()[5].pixels, right_edge), painted(right_edge, {bug(1, 325, 60)}));
  EXPECT_EQ(colours_in(p.frames()[6].pixels, right_edge), painted(right_edge, {bug(1, 324, 61)}));
}

TEST(frame_order, a_bug_on_the_castle_wall_lies_over_the_outline_and_the_player) {
  // A kind-4 bug from the left at (-25, 125) bites on its 125th move, in frame 625, at (100, 125)
  // and stays there; the player has walked onto the same wall line in the first frame.  Its green
  // circles cover the black wall and four pixels of the red ring, (98 and 102, 124 and 126).
  headless_platform p;
  rigged_rolls rolls(p);
  rolls.spawn_at(1, 4, 3, 125);
  p.press_at(0, 0, 'a');
  p.type_at(1, 0, std::string(24, 'a'));
  p.keep_frames = false;
  ASSERT_EQ(play_frames(p, 630), run_ending::frame_limit);
  const std::vector<sound_event> bites = sounds_of(p, sound_call::loop);
  ASSERT_EQ(bites.size(), 1u);
  EXPECT_EQ(bites[0].frame, 625);

  constexpr pixel_area wall{85, 100, 115, 150};
  const std::map<pixel_point, int> expected =
      painted(wall, {{castle_outline(), 0}, {player_ring(100, 125), 4}, bug(4, 100, 125)});
  EXPECT_EQ(colours_in(p.last_frame(), wall), expected);
  int ring_pixels_covered = 0;
  for (const pixel_point& pixel : player_ring(100, 125)) ring_pixels_covered += expected.at(pixel) != 4;
  EXPECT_EQ(ring_pixels_covered, 4);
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
