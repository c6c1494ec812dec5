// The bugs' walk to the castle centre and their bites.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame_steps.h"
#include "tests/support/rules_fixtures.h"
#include "tests/support/text_reader.h"

namespace {

// move_bugs moves the bugs only on every fifth call.
constexpr int frames_per_move = 5;

bug_slot walking_bug(float x, float y, float bite = 1, std::int32_t chewing = 1) {
  bug_slot slot = bug_in_play(0, x, y);
  slot.bite = bite;
  slot.chew_sound = chewing;
  return slot;
}

// Starting from move_tick 0, five calls bring it back to 0 and include exactly one move.
void run_movement_frame(game_state& game, platform& p) {
  for (int frame = 0; frame < frames_per_move; ++frame) move_bugs(game, p);
}

struct point {
  float x, y;
  bool operator==(const point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const point& at) { return out << "(" << at.x << ", " << at.y << ")"; }

point position(const bug_slot& slot) { return {slot.x, slot.y}; }

}  // namespace

TEST(bug_movement, bugs_move_only_on_every_fifth_frame) {
  headless_platform p;
  game_state game = game_in_play();
  game.slots[0] = walking_bug(0, -25);
  // Calls 1 to 4 only count move_tick up. The fifth wraps it to 0 and steps the bug one pixel on
  // each axis toward the castle, from (0, -25) to (1, -24).
  for (int frame = 1; frame <= 4; ++frame) {
    move_bugs(game, p);
    EXPECT_EQ(game.move_tick, frame);
    EXPECT_EQ(position(game.slots[0]), (point{0, -25}));
  }
  move_bugs(game, p);
  EXPECT_EQ(game.move_tick, 0);
  EXPECT_EQ(position(game.slots[0]), (point{1, -24}));
}

TEST(bug_movement, bugs_walk_diagonally_then_straight_and_bite_on_the_castle_edge) {
  struct walk_case {
    const char* name;
    point entry;
    int checkpoint_moves;
    point at_checkpoint;
    int moves_to_bite;
    point bite;
  };
  // A bug moves one pixel per move on each axis where it is not yet level with the centre (125,
  // 125). For example, from (0, -25) it is at (100, 75) after 100 moves, and after 125 moves it
  // reaches the castle square at (125, 100) and bites.
  const std::vector<walk_case> cases{
      {"top, far left", {0, -25}, 100, {100, 75}, 125, {125, 100}},
      {"top, far right", {270, -25}, 100, {170, 75}, 125, {145, 100}},
      {"top, level after 75", {200, -25}, 100, {125, 75}, 125, {125, 100}},
      {"left, level", {-25, 125}, 50, {25, 125}, 125, {100, 125}},
      {"left, top corner", {-25, 0}, 100, {75, 100}, 125, {100, 125}},
      {"right, top corner", {325, 0}, 125, {200, 125}, 175, {150, 125}},
      {"right, lowest", {325, 170}, 45, {280, 125}, 175, {150, 125}},
      {"bottom, level", {125, 225}, 50, {125, 175}, 75, {125, 150}},
      {"bottom, far left", {0, 225}, 75, {75, 150}, 100, {100, 125}},
      {"bottom, far right", {270, 225}, 100, {170, 125}, 120, {150, 125}},
  };
  for (const walk_case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_platform p;
    game_state game = game_in_play();
    game.slots[0] = walking_bug(c.entry.x, c.entry.y);
    int moves = 0;
    // placed drops to 0 on the bite; the 400-move cap ends the loop if no bite ever comes.
    while (game.slots[0].placed == 1 && moves < 400) {
      run_movement_frame(game, p);
      ++moves;
      if (moves == c.checkpoint_moves) {
        EXPECT_EQ(position(game.slots[0]), c.at_checkpoint);
      }
    }
    EXPECT_EQ(moves, c.moves_to_bite);
    EXPECT_EQ(position(game.slots[0]), c.bite);
    // One bite of 1 leaves 199 of the starting 200 walls.
    EXPECT_EQ(game.castle_walls, 199);
  }
}

TEST(bug_movement, the_castle_square_includes_its_edges) {
  struct bound_case {
    point before;
    point after;
    bool bites;
  };
  // A bug bites on the move that brings it onto or inside 100 to 150 on both axes. From (151, 125)
  // it steps to 150 and bites; from (152, 125) it stops at 151 and does not.
  const std::vector<bound_case> cases{
      {{151, 125}, {150, 125}, true},  {{125, 99}, {125, 100}, true},   {{99, 99}, {100, 100}, true},
      {{151, 151}, {150, 150}, true},  {{99, 151}, {100, 150}, true},   {{160, 99}, {159, 100}, false},
      {{125, 80}, {125, 81}, false},   {{99, 160}, {100, 159}, false},  {{152, 125}, {151, 125}, false},
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.before);
    headless_platform p;
    game_state game = game_in_play();
    game.slots[0] = walking_bug(c.before.x, c.before.y);
    run_movement_frame(game, p);
    EXPECT_EQ(position(game.slots[0]), c.after);
    EXPECT_EQ(game.slots[0].placed == 0, c.bites);
    EXPECT_EQ(game.castle_walls, c.bites ? 199 : 200);
  }
}

TEST(bug_movement, a_bite_that_does_not_lose_starts_the_chewing_and_retires_the_bug) {
  headless_platform p;
  game_state game = game_in_play();
  // A bite of 7 takes the 200 walls to 193, and chewing handle 12 is the loop that starts.
  game.slots[1] = walking_bug(151, 125, 7, 12);
  run_movement_frame(game, p);

  const bug_slot& slot = game.slots[1];
  EXPECT_EQ(game.castle_walls, 193);
  EXPECT_EQ(slot.active, 0);
  EXPECT_EQ(slot.placed, 0);
  EXPECT_EQ(slot.dead, 0);
  ASSERT_EQ(p.sounds.size(), 1u);
  EXPECT_EQ(p.sounds[0].call, sound_call::loop);
  EXPECT_EQ(p.sounds[0].handle, 12);

  // It bites once and stays where it stopped.
  for (int move = 0; move < 10; ++move) run_movement_frame(game, p);
  EXPECT_EQ(position(slot), (point{150, 125}));
  EXPECT_EQ(game.castle_walls, 193);
  EXPECT_EQ(p.sounds.size(), 1u);
}

TEST(bug_movement, a_slot_not_placed_neither_moves_nor_bites) {
  headless_platform p;
  game_state game = game_in_play();
  game.slots[0].x = 151;  // a killed bug next to the castle
  game.slots[0].y = 125;
  game.slots[0].dead = 1;
  // Over three movement frames, neither the dead slot nor the never-spawned slots move or bite.
  for (int move = 0; move < 3; ++move) run_movement_frame(game, p);
  EXPECT_EQ(position(game.slots[0]), (point{151, 125}));
  EXPECT_EQ(position(game.slots[1]), (point{0, 0}));  // never spawned
  EXPECT_EQ(game.castle_walls, 200);
}

TEST(bug_movement, walls_at_exactly_0_lose_and_1_left_does_not) {
  struct loss_case {
    float walls, bite;
    bool loses;
  };
  // One wall less a bite of 1 gives 0 and loses, while 2 less 1 leaves 1 and does not. A loss
  // throws game_thread_end after beginning line input for the end screen.
  for (const loss_case& c : {loss_case{1, 1, true}, loss_case{1, 7, true}, loss_case{2, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.walls << " walls, bite " << c.bite);
    headless_platform p;
    game_state game = game_in_play();
    game.castle_walls = c.walls;
    game.slots[0] = walking_bug(151, 125, c.bite);
    bool lost = false;
    try {
      run_movement_frame(game, p);
    } catch (const game_thread_end&) {
      lost = true;
    }
    EXPECT_EQ(lost, c.loses);
    EXPECT_EQ(game.castle_walls, c.walls - c.bite);
    EXPECT_EQ(p.line_input_began, c.loses);
  }
}

TEST(bug_movement, bites_count_in_slot_order_and_a_losing_one_ends_the_frame_at_once) {
  headless_platform p;
  p.press_at(0, 0, '\r');  // the reply to the end screen's prompt
  game_state game = game_in_play();
  game.castle_walls = 12;
  // Twelve walls less 5 and 3 leave 4. Slot 2's bite of 7 then takes them to -3 and loses, so
  // slots 3 to 5 never bite and keep their places.
  const float bites[] = {5, 3, 7, 1, 1, 1};
  for (int slot = 0; slot < 6; ++slot) game.slots[slot] = walking_bug(151, 125, bites[slot], 11 + slot);
  // Four calls bring move_tick to 4, so the next call is the one that moves.
  for (int frame = 1; frame < frames_per_move; ++frame) move_bugs(game, p);

  EXPECT_THROW(move_bugs(game, p), game_thread_end);

  EXPECT_EQ(game.castle_walls, -3);
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(game.slots[slot].active, 0);
    EXPECT_EQ(game.slots[slot].placed, 0);
  }
  EXPECT_EQ(game.slots[2].active, 1);  // the losing bug is left as it was
  EXPECT_EQ(game.slots[2].placed, 1);
  for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(position(game.slots[slot]), (point{151, 125}));

  // Three bites, then the loss screen stops all six chewing sounds and asks for its line.
  std::vector<std::pair<sound_call, std::int32_t>> calls;
  // The loops of handles 11 to 13 come from the three bites; the stops of 11 to 16 come from the
  // end screen.
  for (const sound_event& event : p.sounds) calls.emplace_back(event.call, event.handle);
  EXPECT_EQ(calls, (std::vector<std::pair<sound_call, std::int32_t>>{
                       {sound_call::loop, 11}, {sound_call::loop, 12}, {sound_call::loop, 13},
                       {sound_call::stop, 11}, {sound_call::stop, 12}, {sound_call::stop, 13},
                       {sound_call::stop, 14}, {sound_call::stop, 15}, {sound_call::stop, 16}}));
  EXPECT_EQ(p.ending, run_ending::program_stopped);
  // The end screen prints its message on row 1 in colour 4 on 0.
  EXPECT_EQ(read_row(p.page().pixels(), 1, 4, 0), full_row("Your castle has been eaten up!!"));
}
