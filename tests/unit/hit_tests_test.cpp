// The hit tests: frames counted per slot inside the kind's box, the third one kills.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame_steps.h"
#include "tests/support/rules_fixtures.h"

namespace {

bug_slot bug_at(float kind, float x, float y, float hits = 0) {
  bug_slot slot = bug_in_play(kind, x, y);
  slot.hits = hits;
  return slot;
}

// A game whose only testable slot is the first, and the shot standing at (x, y) after its step.
game_state game_with_one_bug(const bug_slot& bug, float shot_x, float shot_y) {
  game_state game = game_in_play();
  kill_all_slots(game);
  game.slots[0] = bug;
  game.shot_active = 1;
  game.shot_x = shot_x;
  game.shot_y = shot_y;
  return game;
}

// Takes a snapshot of the game at the moment the kill sound starts.
class kill_sound_witness : public headless_platform {
 public:
  const game_state* game = nullptr;
  std::vector<game_state> at_kill_sound;
  void play_sound_file(const std::string& file) override {
    if (file == "kill.ogg") at_kill_sound.push_back(*game);
    headless_platform::play_sound_file(file);
  }
};

int kill_sounds(const headless_platform& p) {
  return static_cast<int>(sounds_of(p, sound_call::play, "kill.ogg").size());
}

}  // namespace

TEST(hit_tests, the_box_edges_belong_to_the_box) {
  struct edge_case {
    float kind;
    float shot_x, shot_y;
    bool counted;
  };
  const std::vector<edge_case> cases{
      // Kind 0 at (50, 60): x 47 to 53, y 53 to 67.
      {0, 47, 60, true}, {0, 53, 60, true}, {0, 50, 53, true}, {0, 50, 67, true},
      {0, 46, 60, false}, {0, 54, 60, false}, {0, 50, 52, false}, {0, 50, 68, false},
      // Kind 2 at (50, 60): x 42 to 58, y 52 to 63.
      {2, 50, 52, true}, {2, 50, 63, true}, {2, 42, 60, true}, {2, 58, 60, true},
      {2, 50, 51, false}, {2, 50, 64, false}, {2, 41, 60, false}, {2, 59, 60, false},
      // The corners of the other kinds' boxes, and just beyond them.
      {1, 46, 52, true}, {1, 54, 68, true}, {1, 45, 52, false}, {1, 54, 69, false},
      {3, 44, 54, true}, {3, 56, 64, true}, {3, 44, 53, false}, {3, 57, 64, false},
      {4, 47, 46, true}, {4, 53, 74, true}, {4, 47, 45, false}, {4, 53, 75, false},
      // Each of those boxes just beyond its other edges.
      {1, 50, 51, false}, {1, 55, 60, false}, {3, 50, 65, false}, {3, 43, 60, false},
      {4, 46, 60, false}, {4, 54, 60, false},
  };
  for (const edge_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " shot at (" << c.shot_x << ", " << c.shot_y << ")");
    headless_platform p;
    game_state game = game_with_one_bug(bug_at(c.kind, 50, 60), c.shot_x, c.shot_y);
    run_hit_tests(game, p);
    EXPECT_EQ(game.slots[0].hits, c.counted ? 1 : 0);
  }
}

TEST(hit_tests, the_third_counted_frame_kills_with_its_effects_in_order) {
  kill_sound_witness p;
  game_state game = game_with_one_bug(bug_at(3, 50, 60, 2), 50, 60);
  p.game = &game;
  run_hit_tests(game, p);

  ASSERT_EQ(p.at_kill_sound.size(), 1u);
  const game_state& at_sound = p.at_kill_sound[0];
  const bug_slot& slot = at_sound.slots[0];
  EXPECT_EQ(slot.active, 0);
  EXPECT_EQ(slot.placed, 0);
  EXPECT_EQ(slot.dead, 1);
  EXPECT_EQ(slot.hits, 0);
  EXPECT_EQ(at_sound.shot_active, 0);
  EXPECT_EQ(at_sound.bugs_left, 124);
  EXPECT_EQ(p.sounds.back().file, "kill.ogg");  // the kill's last effect, nothing after it

  // The dead bug keeps its place and kind, and is drawn there until the slot spawns again.
  EXPECT_EQ(game.slots[0].x, 50);
  EXPECT_EQ(game.slots[0].y, 60);
  EXPECT_EQ(game.slots[0].kind, 3);
}

TEST(hit_tests, a_killed_bug_is_no_longer_counted) {
  headless_platform p;
  bug_slot dead = bug_at(0, 50, 60);
  dead.active = 0;
  dead.placed = 0;
  dead.dead = 1;
  game_state game = game_with_one_bug(dead, 50, 60);
  for (int frame = 0; frame < 5; ++frame) run_hit_tests(game, p);
  EXPECT_EQ(game.slots[0].hits, 0);
  EXPECT_EQ(game.bugs_left, 125);
  EXPECT_EQ(kill_sounds(p), 0);
}

TEST(hit_tests, a_kill_in_slot_2_still_lets_slots_3_to_6_be_counted_at_the_same_position) {
  headless_platform p;
  game_state game = game_in_play();
  const float hits_before[] = {0, 2, 0, 1, 2, 1};
  for (int slot = 0; slot < 6; ++slot) game.slots[slot] = bug_at(0, 50, 60, hits_before[slot]);
  game.shot_active = 1;
  game.shot_x = 50;
  game.shot_y = 60;
  run_hit_tests(game, p);

  const float hits_after[] = {1, 0, 1, 2, 0, 2};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(game.slots[slot].hits, hits_after[slot]) << "slot " << slot + 1;
  EXPECT_EQ(game.slots[1].dead, 1);
  EXPECT_EQ(game.slots[4].dead, 1);
  EXPECT_EQ(game.shot_active, 0);
  EXPECT_EQ(game.bugs_left, 123);
  EXPECT_EQ(kill_sounds(p), 2);
}

TEST(hit_tests, ghosts_and_bugs_that_have_bitten_are_counted_and_killed) {
  struct target_case {
    const char* name;
    bug_slot bug;
    float shot_x, shot_y;
  };
  bug_slot bitten = bug_at(1, 150, 125);
  bitten.active = 0;
  bitten.placed = 0;
  const std::vector<target_case> cases{
      {"a never-spawned slot at (0, 0)", bug_slot{}, 1, 1},
      {"a bug stopped on the castle edge", bitten, 150, 125},
  };
  for (const target_case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_platform p;
    game_state game = game_with_one_bug(c.bug, c.shot_x, c.shot_y);
    game.slots[0].dead = 0;
    for (int frame = 0; frame < 3; ++frame) run_hit_tests(game, p);
    EXPECT_EQ(game.slots[0].dead, 1);
    EXPECT_EQ(game.bugs_left, 124);
    EXPECT_EQ(kill_sounds(p), 1);
  }
}

TEST(hit_tests, a_count_carries_over_a_bite_to_the_slots_next_bug) {
  headless_platform p;
  set_time_of_day(p, 5'000);
  game_state game = game_in_play();
  kill_all_slots(game);
  bug_slot& slot = game.slots[0];
  slot = bug_at(0, 151, 125, 2);  // shot twice, about to bite
  slot.bite = 1;
  for (int frame = 0; frame < 5; ++frame) move_bugs(game, p);
  ASSERT_EQ(slot.placed, 0);
  ASSERT_EQ(slot.hits, 2);

  // The slot's next bug: a kind 2 from the left at (-25, 55), which one counted frame kills.
  game.random_state = with_low_byte(game.random_state, 124);
  spawn_bug(game, slot, p);
  place_bug(game, slot, p);
  ASSERT_EQ(slot.kind, 2);
  game.shot_active = 1;
  game.shot_x = -25;
  game.shot_y = 55;
  run_hit_tests(game, p);
  EXPECT_EQ(slot.dead, 1);
  EXPECT_EQ(game.bugs_left, 124);
}

TEST(hit_tests, a_shot_going_up_kills_on_its_last_test_and_ends_there) {
  headless_platform p;
  prepare_play_page(p);
  // A kind-4 bug just in from the top: its box reaches down to y -11.
  game_state game = game_with_one_bug(bug_at(4, 125, -25), 125, -10);
  game.shot_dir = 4;
  for (const float y : {-11.0f, -12.0f}) {
    fly_shot(game, p);
    EXPECT_EQ(game.shot_y, y);
    EXPECT_EQ(game.shot_active, 1);
  }
  fly_shot(game, p);
  EXPECT_EQ(game.shot_y, -13);
  EXPECT_EQ(game.slots[0].dead, 1);
  EXPECT_EQ(game.shot_active, 0);
  EXPECT_EQ(game.bugs_left, 124);
}
