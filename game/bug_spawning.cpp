// New bugs: an idle slot's spawn roll, then the new bug's kind, entry side and entry point.
#include "game/frame_steps.h"
#include "game/random_rolls.h"
#include "platform/platform.h"

namespace {

constexpr float top = 1;
constexpr float bottom = 2;
constexpr float left = 3;

}  // namespace

void spawn_bug(game_state& game, bug_slot& slot, platform& p) {
  if (slot.active != 0) return;
  slot.spawn_roll = random_roll(500, game.random_state, p);
  if (slot.spawn_roll == 0) {
    slot.active = 1;
    slot.dead = 0;
    p.stop_sound(slot.chew_sound);
  }
}

void place_bug(game_state& game, bug_slot& slot, platform& p) {
  if (slot.active != 1 || slot.placed != 0) return;
  slot.placed = 1;
  slot.kind = random_roll(5, game.random_state, p);
  slot.side = random_roll(5, game.random_state, p);
  while (slot.side == 0) slot.side = random_roll(5, game.random_state, p);
  const bool along_x = slot.side == top || slot.side == bottom;
  slot.offset = random_roll(along_x ? 271 : 171, game.random_state, p);
  // Bugs from the right start only 5 pixels beyond the edge, not 25 as on the other sides.
  if (slot.side == top) {
    slot.x = slot.offset;
    slot.y = -25;
  } else if (slot.side == bottom) {
    slot.x = slot.offset;
    slot.y = 225;
  } else if (slot.side == left) {
    slot.x = -25;
    slot.y = slot.offset;
  } else {  // right
    slot.x = 325;
    slot.y = slot.offset;
  }
}
