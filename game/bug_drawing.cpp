// Every slot's bug, drawn every frame by its kind whatever the slot's state: a never-spawned slot
// shows a kind-0 ghost at (0, 0), and dead or retired bugs stay drawn where they stopped.
#include "game/bug_kinds.h"
#include "game/frame_steps.h"
#include "platform/platform.h"

void draw_bug(bug_slot& slot, platform& p) {
  for (int k = 0; k < kind_count; ++k) {
    if (slot.kind != static_cast<float>(k)) continue;
    const bug_kind& kind = bug_kinds[k];
    for (const bug_circle& circle : kind.shape())
      p.draw_circle(slot.x, slot.y + circle.y_offset, circle.radius, kind.colour);
    slot.bite = kind.bite;
  }
}
