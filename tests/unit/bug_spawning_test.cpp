// Spawn rolls and the placing of new bugs.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/frame_steps.h"
#include "tests/support/rigged_rolls.h"
#include "tests/support/rules_fixtures.h"

namespace {

constexpr std::int32_t chewing = 7;

bug_slot idle_slot() {
  bug_slot slot;
  slot.chew_sound = chewing;
  return slot;
}

}  // namespace

TEST(bug_spawning, worked_spawns_and_placings) {
  struct placing_case {
    const char* name;
    std::uint32_t ms;
    std::uint8_t low_byte;
    std::uint32_t state_of_the_spawn_roll;
    float kind, side, offset, x, y;
  };
  const std::vector<placing_case> cases{
      // Spawn, kind 2, side rolls 0 then 3, offset roll of 171: five draws.
      {"low byte 124 at 5.0", 5'000, 124, 20'815, 2, 3, 55, -25, 55},
      // Spawn, kind 2, side rolls 0 then 1, offset roll of 271: five draws.
      {"low byte 165 at 0", 0, 165, 28'884, 2, 1, 28, 28, -25},
  };
  for (const placing_case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_platform p;
    set_time_of_day(p, c.ms);
    game_state game = game_in_play();
    game.random_state = with_low_byte(game.random_state, c.low_byte);
    bug_slot& slot = game.slots[0];

    spawn_bug(game, slot, p);
    EXPECT_EQ(game.random_state, c.state_of_the_spawn_roll);
    EXPECT_EQ(slot.spawn_roll, 0);
    EXPECT_EQ(slot.active, 1);
    EXPECT_EQ(slot.placed, 0);

    place_bug(game, slot, p);
    EXPECT_EQ(slot.placed, 1);
    EXPECT_EQ(slot.kind, c.kind);
    EXPECT_EQ(slot.side, c.side);
    EXPECT_EQ(slot.offset, c.offset);
    EXPECT_EQ(slot.x, c.x);
    EXPECT_EQ(slot.y, c.y);
    EXPECT_EQ(game.random_state & 0xFF, low_byte_after(c.low_byte, 5));
  }
}

TEST(bug_spawning, every_roll_reads_the_clock_anew) {
  headless_platform p;
  set_time_of_day(p, 5'000);
  game_state game = game_in_play();
  game.random_state = with_low_byte(game.random_state, 124);
  spawn_bug(game, game.slots[0], p);
  EXPECT_EQ(p.clock_reads, 1);
  place_bug(game, game.slots[0], p);
  EXPECT_EQ(p.clock_reads, 5);  // kind, two side rolls, offset
}

TEST(bug_spawning, entry_points_by_side) {
  // Placing a just-spawned bug at every low byte of one reading gives all four sides.
  struct side_rule {
    float x_of_offset;  // 1: the offset; otherwise the fixed coordinate
    float y_of_offset;
    float offset_limit;
  };
  const std::vector<side_rule> rules{
      {},                  // no side 0
      {1, -25, 270},       // top
      {1, 225, 270},       // bottom
      {-25, 1, 170},       // left
      {325, 1, 170},       // right: only 5 pixels beyond the edge
  };
  const auto coordinate = [](float rule, float offset) { return rule == 1 ? offset : rule; };
  headless_platform p;
  set_time_of_day(p, 5'000);
  std::set<float> sides;
  float widest_along_x = 0;
  for (int low = 0; low < 256; ++low) {
    game_state game = game_in_play();
    game.random_state = static_cast<std::uint32_t>(low);
    bug_slot& slot = game.slots[0];
    slot.active = 1;
    place_bug(game, slot, p);
    SCOPED_TRACE(low);
    ASSERT_GE(slot.side, 1);
    ASSERT_LE(slot.side, 4);
    const side_rule& rule = rules[static_cast<int>(slot.side)];
    EXPECT_EQ(slot.x, coordinate(rule.x_of_offset, slot.offset));
    EXPECT_EQ(slot.y, coordinate(rule.y_of_offset, slot.offset));
    EXPECT_LE(slot.offset, rule.offset_limit);
    EXPECT_GE(slot.kind, 0);
    EXPECT_LE(slot.kind, 4);
    sides.insert(slot.side);
    if (slot.side <= 2) widest_along_x = std::max(widest_along_x, slot.offset);
  }
  EXPECT_EQ(sides, (std::set<float>{1, 2, 3, 4}));
  EXPECT_GT(widest_along_x, 170);  // top and bottom offsets roll with 271

  // Both ends of every side's offsets, the rolls made to order.
  struct far_end {
    float side, offset, x, y;
  };
  const std::vector<far_end> ends{{1, 0, 0, -25},   {1, 270, 270, -25}, {2, 0, 0, 225},   {2, 270, 270, 225},
                                  {3, 0, -25, 0},   {3, 170, -25, 170}, {4, 0, 325, 0},   {4, 170, 325, 170}};
  for (const far_end& end : ends) {
    SCOPED_TRACE(testing::Message() << "side " << end.side << ", offset " << end.offset);
    headless_platform rigged;
    rigged_rolls rolls(rigged);
    rolls.spawn_at(0, 3, end.side, end.offset);
    game_state game = game_in_play();
    spawn_bug(game, game.slots[0], rigged);
    place_bug(game, game.slots[0], rigged);
    EXPECT_EQ(rolls.orders_left(), 0u);
    EXPECT_EQ(game.slots[0].offset, end.offset);
    EXPECT_EQ(game.slots[0].x, end.x);
    EXPECT_EQ(game.slots[0].y, end.y);
  }
}

TEST(bug_spawning, a_spawn_keeps_the_hits_clears_dead_and_stops_only_its_own_chewing) {
  headless_platform p;
  set_time_of_day(p, 5'000);
  game_state game = game_in_play();
  game.random_state = with_low_byte(game.random_state, 124);
  bug_slot& slot = game.slots[2];
  slot = idle_slot();
  slot.hits = 2;
  slot.dead = 1;

  spawn_bug(game, slot, p);
  EXPECT_EQ(slot.active, 1);
  EXPECT_EQ(slot.dead, 0);
  EXPECT_EQ(slot.hits, 2);
  ASSERT_EQ(p.sounds.size(), 1u);
  EXPECT_EQ(p.sounds[0].call, sound_call::stop);
  EXPECT_EQ(p.sounds[0].handle, chewing);

  place_bug(game, slot, p);
  EXPECT_EQ(slot.hits, 2);
}

TEST(bug_spawning, a_roll_that_is_not_0_leaves_the_slot_idle_until_the_next_frame) {
  headless_platform p;
  set_time_of_day(p, 5'000);
  game_state game = game_in_play();  // low byte 0 at 5.0 rolls 162
  bug_slot slot = idle_slot();
  slot.dead = 1;
  spawn_bug(game, slot, p);
  place_bug(game, slot, p);
  EXPECT_EQ(slot.spawn_roll, 162);
  EXPECT_EQ(slot.active, 0);
  EXPECT_EQ(slot.dead, 1);
  EXPECT_EQ(slot.placed, 0);
  EXPECT_TRUE(p.sounds.empty());
  EXPECT_EQ(game.random_state & 0xFF, low_byte_after(0, 1));
}

TEST(bug_spawning, a_slot_in_play_makes_no_roll_and_is_not_placed_again) {
  headless_platform p;
  set_time_of_day(p, 5'000);
  game_state game = game_in_play();
  bug_slot slot = bug_in_play(3, 40, 50);
  slot.chew_sound = chewing;
  const std::uint32_t state = game.random_state;
  spawn_bug(game, slot, p);
  place_bug(game, slot, p);
  EXPECT_EQ(game.random_state, state);
  EXPECT_EQ(p.clock_reads, 0);
  EXPECT_EQ(slot.kind, 3);
  EXPECT_EQ(slot.x, 40);
  EXPECT_EQ(slot.y, 50);
  EXPECT_TRUE(p.sounds.empty());
}

TEST(bug_spawning, in_play_only_a_drawn_state_of_33554_or_less_spawns) {
  // 33,554 x 500 is the last product below 2^24: the roll of 0 to 499 is 0 up to there.  The first
  // roll whose low byte lets some time of day draw within the range is made to draw there; before
  // any spawn every frame makes six rolls, slot 1's first.
  struct bound_case {
    state_range drawn;
    bool spawns;
  };
  for (const bound_case& c : {bound_case{{33'488, 33'554}, true}, bound_case{{33'555, 33'621}, false}}) {
    SCOPED_TRACE(testing::Message() << "drawn " << c.drawn.low << " to " << c.drawn.high);
    int roll = 0;
    while (roll < 256 && !time_drawing(low_byte_before_roll(roll), c.drawn)) ++roll;
    ASSERT_LT(roll, 256);
    const int frame = roll / 6 + 1;
    const int slot = roll % 6 + 1;
    headless_platform p;
    rigged_rolls rolls(p);
    rolls.draw_at_roll(roll, c.drawn);
    p.press_at(0, 0, 'q');
    p.keep_frames = false;
    ASSERT_EQ(play_frames(p, frame), run_ending::frame_limit);
    EXPECT_EQ(rolls.orders_left(), 0u);

    const std::vector<sound_event> spawns = sounds_of(p, sound_call::stop);
    if (c.spawns) {
      ASSERT_EQ(spawns.size(), 1u);
      EXPECT_EQ(spawns[0].handle, slot);
      EXPECT_EQ(spawns[0].frame, frame);
    } else {
      EXPECT_TRUE(spawns.empty());
    }
  }
}
