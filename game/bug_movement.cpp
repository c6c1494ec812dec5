// The bugs' walk to the castle centre on every fifth frame, and their bites.
#include "game/frame_steps.h"
#include "platform/platform.h"

namespace {

constexpr float frames_per_move = 5;

// One pixel towards the target, never past it.
void step_towards(float& position, float target) {
  if (position > target) position -= 1;
  if (target > position) position += 1;
}

bool inside_castle(const bug_slot& slot) {
  return slot.x >= 100 && slot.x <= 150 && slot.y >= 100 && slot.y <= 150;
}

}  // namespace

void move_bugs(game_state& game, platform& p) {
  game.move_tick += 1;
  if (game.move_tick != frames_per_move) return;
  game.move_tick = 0;
  for (bug_slot& slot : game.slots) {
    if (slot.placed != 1) continue;
    step_towards(slot.x, game.target_x);
    step_towards(slot.y, game.target_y);
    if (!inside_castle(slot)) continue;
    p.loop_sound(slot.chew_sound);
    game.castle_walls -= slot.bite;
    if (game.castle_walls <= 0) show_end_screen(outcome::lost, game, p);
    // The bitten bug stays where it stopped, still drawn and still shootable (its dead is 0).
    slot.active = 0;
    slot.placed = 0;
  }
}
