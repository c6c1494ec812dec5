// The player's keys: movement inside the castle walls and the eight fire keys.
#include <array>
#include <string_view>

#include "game/frame_steps.h"
#include "platform/platform.h"

namespace {

constexpr float polls_per_frame = 7500;

struct move_key {
  std::string_view key;
  float game_state::*position;
  float delta;
  float game_state::*at_wall;
};

// Tested in this order in every poll.
constexpr std::array<move_key, 4> move_keys{{
    {"w", &game_state::player_y, -1, &game_state::at_top},
    {"x", &game_state::player_y, +1, &game_state::at_bottom},
    {"a", &game_state::player_x, -1, &game_state::at_left},
    {"d", &game_state::player_x, +1, &game_state::at_right},
}};

// Directions 1 to 8: right, left, down, up, up-right, up-left, down-right, down-left.
constexpr std::array<std::string_view, 8> fire_keys{"j", "g", "n", "y", "u", "t", "m", "b"};

void act_on_key(game_state& game, platform& p) {
  for (const move_key& move : move_keys)
    if (game.pressed_key == move.key && game.*move.at_wall == 0) game.*move.position += move.delta;
  for (std::size_t i = 0; i < fire_keys.size(); ++i)
    if (game.pressed_key == fire_keys[i]) fire_shot(game, p, static_cast<float>(i + 1));
}

}  // namespace

void set_wall_flags(game_state& game) {
  game.at_left = game.player_x <= 100 ? 1 : 0;
  game.at_right = game.player_x >= 150 ? 1 : 0;
  game.at_top = game.player_y <= 100 ? 1 : 0;
  game.at_bottom = game.player_y >= 150 ? 1 : 0;
}

void poll_input(game_state& game, platform& p) {
  while (true) {
    game.pressed_key = p.read_key();
    if (!game.pressed_key.empty()) act_on_key(game, p);  // an empty poll matches no key: keep it cheap
    game.poll_count += 1;
    if (game.poll_count == polls_per_frame) {
      game.poll_count = 0;
      return;
    }
    p.check_events();
  }
}

void fire_shot(game_state& game, platform& p, float direction) {
  game.shot_x = game.player_x;
  game.shot_y = game.player_y;
  game.shot_dir = direction;
  game.shot_active = 1;
  p.play_sound_file("gun.ogg");
}
