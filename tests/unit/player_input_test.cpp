// The keyboard polls: movement inside the castle walls and the eight fire keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame_steps.h"
#include "tests/support/rules_fixtures.h"

namespace {

// A key entry's first byte is its character; it is zero for keys that have none, such as arrows
// and Alt combinations.
constexpr std::uint8_t no_character = 0;

// A plain key carries only its character, with 0 in the second byte.
key_entry plain(char character) { return {static_cast<std::uint8_t>(character), 0}; }

// One frame's wall flags and polls, with the keys arriving one poll apart from its first poll.
void run_input_frame(game_state& game, headless_platform& p, const std::vector<key_entry>& keys) {
  // Keys go to the frame about to be played, with key i at poll i, so their order inside the frame
  // is their order in the list.
  const int frame = p.frames_presented();
  for (std::size_t i = 0; i < keys.size(); ++i) p.press_at(frame, static_cast<int>(i), keys[i]);
  // The wall flags are set once, before any poll, so every move in the frame is judged by where
  // the player stood when the frame began.
  set_wall_flags(game);
  poll_input(game, p);
  // Presenting moves the bench into the next frame, so a later call scripts its keys for a new
  // frame.
  p.present_frame();
}

void run_input_frame(game_state& game, headless_platform& p, std::string_view characters) {
  std::vector<key_entry> keys;
  for (const char c : characters) keys.push_back(plain(c));
  run_input_frame(game, p, keys);
}

int gun_shots(const headless_platform& p) { return static_cast<int>(sounds_of(p, sound_call::play, "gun.ogg").size()); }

}  // namespace

// Only the twelve lower-case keys act: w x a d each move one pixel, and j g n y u t m b fire in
// directions 1 to 8. Upper case, Ctrl, a zero character with any second byte, and other keys leave
// the player and the shot unchanged.
TEST(player_input, the_twelve_keys_and_keys_that_do_nothing) {
  struct key_case {
    const char* name;
    key_entry key;
    float player_x, player_y;
    float shot_dir;  // 0 when the key fires nothing
  };
  const std::vector<key_case> cases{
      {"w", plain('w'), 125, 124, 0},
      {"x", plain('x'), 125, 126, 0},
      {"a", plain('a'), 124, 125, 0},
      {"d", plain('d'), 126, 125, 0},
      {"j", plain('j'), 125, 125, 1},
      {"g", plain('g'), 125, 125, 2},
      {"n", plain('n'), 125, 125, 3},
      {"y", plain('y'), 125, 125, 4},
      {"u", plain('u'), 125, 125, 5},
      {"t", plain('t'), 125, 125, 6},
      {"m", plain('m'), 125, 125, 7},
      {"b", plain('b'), 125, 125, 8},
      {"upper-case W", plain('W'), 125, 125, 0},
      {"upper-case J", plain('J'), 125, 125, 0},
      {"Ctrl+W", {0x17, 0x11}, 125, 125, 0},
      {"Ctrl+J", {0x0A, 0x24}, 125, 125, 0},
      {"Alt+W", {no_character, 0x11}, 125, 125, 0},
      {"a zero byte before w's code", {no_character, 'w'}, 125, 125, 0},
      {"arrow up", {no_character, 0x48}, 125, 125, 0},
      {"Esc", {27, 0x01}, 125, 125, 0},
      {"Enter", {13, 0x1C}, 125, 125, 0},
      {"space", plain(' '), 125, 125, 0},
      {"digit", plain('1'), 125, 125, 0},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_platform p;
    game_state game = game_in_play();
    p.press_at(0, 0, c.key);
    set_wall_flags(game);
    poll_input(game, p);
    EXPECT_EQ(game.player_x, c.player_x);
    EXPECT_EQ(game.player_y, c.player_y);
    EXPECT_EQ(game.shot_dir, c.shot_dir);
    EXPECT_EQ(game.shot_active, c.shot_dir == 0 ? 0 : 1);
    EXPECT_EQ(gun_shots(p), c.shot_dir == 0 ? 0 : 1);
  }
}

TEST(player_input, wall_flags_include_the_wall_lines) {
  struct flag_case {
    float x, y;
    float left, right, top, bottom;
  };
  // A player standing on a wall line at 100 or 150 already counts as at that wall, as does one
  // beyond it, such as x 98 or y 151.
  const std::vector<flag_case> cases{
      {125, 125, 0, 0, 0, 0}, {101, 149, 0, 0, 0, 0}, {100, 125, 1, 0, 0, 0}, {150, 125, 0, 1, 0, 0},
      {125, 100, 0, 0, 1, 0}, {125, 150, 0, 0, 0, 1}, {98, 160, 1, 0, 0, 1},  {151, 99, 0, 1, 1, 0},
  };
  for (const flag_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    game_state game = game_in_play();
    game.player_x = c.x;
    game.player_y = c.y;
    set_wall_flags(game);
    EXPECT_EQ(game.at_left, c.left);
    EXPECT_EQ(game.at_right, c.right);
    EXPECT_EQ(game.at_top, c.top);
    EXPECT_EQ(game.at_bottom, c.bottom);
  }
}

// From x 101 no flag is set, so all three a's move to 98. From 98 the left flag blocks the a's and
// d reaches 99. From 99 the flag still blocks the a after the two d's, leaving 101. From 101 the a
// moves to 100.
TEST(player_input, moves_pass_a_wall_within_one_frame_and_the_next_frame_stops_them) {
  headless_platform p;
  game_state game = game_in_play();
  game.player_x = 101;
  run_input_frame(game, p, "aaa");
  EXPECT_EQ(game.player_x, 98);
  run_input_frame(game, p, "aad");
  EXPECT_EQ(game.player_x, 99);
  run_input_frame(game, p, "dda");  // still at the wall when the frame began
  EXPECT_EQ(game.player_x, 101);
  run_input_frame(game, p, "a");
  EXPECT_EQ(game.player_x, 100);
}

TEST(player_input, a_player_on_the_top_wall_line_moves_only_down) {
  headless_platform p;
  game_state game = game_in_play();
  game.player_y = 100;
  // On y 100 the top flag is set, so w is ignored while x moves down to 101.
  run_input_frame(game, p, "w");
  EXPECT_EQ(game.player_y, 100);
  run_input_frame(game, p, "x");
  EXPECT_EQ(game.player_y, 101);
}

TEST(player_input, a_shot_starts_where_the_player_stands_when_its_key_is_read) {
  struct order_case {
    float player_x;
    std::string_view keys;
    float shot_x;
    float player_x_after;
  };
  // A wall stops only moves: on the left wall line the player still fires.
  for (const order_case& c : {order_case{125, "aj", 124, 124}, order_case{125, "ja", 125, 124},
                              order_case{100, "ja", 100, 100}}) {
    SCOPED_TRACE(testing::Message() << c.keys << " from x " << c.player_x);
    headless_platform p;
    game_state game = game_in_play();
    game.player_x = c.player_x;
    run_input_frame(game, p, c.keys);
    EXPECT_EQ(game.shot_active, 1);
    EXPECT_EQ(game.shot_x, c.shot_x);
    EXPECT_EQ(game.shot_y, 125);
    EXPECT_EQ(game.player_x, c.player_x_after);
  }
}

TEST(player_input, a_second_fire_key_restarts_the_shot_at_the_player) {
  headless_platform p;
  game_state game = game_in_play();
  game.shot_active = 1;  // a shot already flying far off
  game.shot_x = 300;
  game.shot_y = 20;
  game.shot_dir = 5;
  // Each fire key plays the gun and moves the shot back to the player's centre with its own
  // direction, so g's direction 2 replaces j's and ammo stays at 300.
  run_input_frame(game, p, "jg");
  EXPECT_EQ(gun_shots(p), 2);
  EXPECT_EQ(game.shot_x, 125);
  EXPECT_EQ(game.shot_y, 125);
  EXPECT_EQ(game.shot_dir, 2);
  EXPECT_EQ(game.shot_active, 1);
  EXPECT_EQ(game.ammo, 300);
}
