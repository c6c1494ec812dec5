// The shot's hit tests: per slot, frames inside the kind's box are counted; the third kills.
#include "game/bug_kinds.h"
#include "game/frame_steps.h"
#include "platform/platform.h"

namespace {

constexpr float kill_count = 3;

bool inside_box(const bug_slot& slot, const bug_kind& kind, float shot_x, float shot_y) {
  return shot_x >= slot.x - kind.hit_half_width && shot_x <= slot.x + kind.hit_half_width &&
         shot_y >= slot.y - kind.hit_above && shot_y <= slot.y + kind.hit_below;
}

void kill_bug(game_state& game, bug_slot& slot, platform& p) {
  slot.active = 0;
  slot.placed = 0;
  slot.dead = 1;
  game.shot_active = 0;
  slot.hits = 0;
  game.bugs_left -= 1;
  p.play_sound_file("kill.ogg");
}

}  // namespace

// Neither `active` nor `placed` is looked at: ghosts at (0, 0) and bugs that have bitten are
// shot like walking ones, and a count gathered by one bug passes to the slot's next.  After a
// kill the remaining slots are still tested at the same position.
void run_hit_tests(game_state& game, platform& p) {
  for (bug_slot& slot : game.slots) {
    for (int k = 0; k < kind_count; ++k) {
      if (slot.kind != static_cast<float>(k) || slot.dead != 0) continue;
      if (!inside_box(slot, bug_kinds[k], game.shot_x, game.shot_y)) continue;
      slot.hits += 1;
      if (slot.hits == kill_count) kill_bug(game, slot, p);
    }
  }
}
