// The one shot: a pixel where it stands, a step in its direction, the hit tests, the end of flight.
#include <array>

#include "game/frame_steps.h"
#include "platform/platform.h"

namespace {

struct step {
  float dx, dy;
};

// Directions 1 to 8.
constexpr std::array<step, 8> steps{{
    {+1, 0}, {-1, 0}, {0, +1}, {0, -1}, {+1, -1}, {-1, -1}, {+1, +1}, {-1, +1},
}};

}  // namespace

void fly_shot(game_state& game, platform& p) {
  if (game.shot_active != 1) return;
  p.plot_point(game.shot_x, game.shot_y, 15);
  for (std::size_t d = 0; d < steps.size(); ++d) {
    if (game.shot_dir != static_cast<float>(d + 1)) continue;
    game.shot_x += steps[d].dx;
    game.shot_y += steps[d].dy;
  }
  run_hit_tests(game, p);
  // The bounds lie unevenly around the page (6 beyond the right, 26 below, 12 before): kept as is.
  if (game.shot_x > 325) game.shot_active = 0;
  if (game.shot_x < -12) game.shot_active = 0;
  if (game.shot_y > 225) game.shot_active = 0;
  if (game.shot_y < -12) game.shot_active = 0;
}
