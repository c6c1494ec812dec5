/*
 * Picks the bugs out of a page reading as the patches bug_patches gives outside the castle square,
 * leaving out the small ones. It also tells how a patch has moved between two readings: it tries
 * small steps towards the castle centre until one shows the patch's pixels again.
 */
#include "tests/e2e/bug_sightings.h"

#include <cstdlib>

#include "tests/e2e/game_screens.h"

namespace {

// The square runs from 100 to 150 inclusive on both axes, so its centre is 125, the point
// walk_towards_castle steers towards.
constexpr int castle_low = 100, castle_high = 150;
constexpr int smallest_patch = 20;  // a kind-0 bug, the smallest, shows some 60 pixels

bool in_castle_square(int x, int y) {
  return x >= castle_low && x <= castle_high && y >= castle_low && y <= castle_high;
}

bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

int sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

std::vector<bug_patch> bugs_outside_castle(const page_reading& page) {
  std::vector<bug_patch> patches = bug_patches(page.pixels, 1, in_castle_square);
  std::erase_if(patches, [](const bug_patch& patch) { return static_cast<int>(patch.pixels.size()) < smallest_patch; });
  return patches;
}

std::optional<page_point> walk_towards_castle(const bug_patch& patch, const page_reading& after, int most_moves) {
  long sum_x = 0, sum_y = 0;
  for (const auto& p : patch.pixels) {
    sum_x += p.x;
    sum_y += p.y;
  }
  const int count = static_cast<int>(patch.pixels.size());
  // Each way is -1, 0 or +1 from the patch's mean position: a patch centred at x 40 gets way_x +1,
  // and one centred on x 125 gets 0 and is never moved on x.
  const int way_x = sign(125 - static_cast<int>(sum_x / count)), way_y = sign(125 - static_cast<int>(sum_y / count));
  for (int moves_x = 0; moves_x <= most_moves; ++moves_x)
    for (int moves_y = 0; moves_y <= most_moves; ++moves_y) {
      if (moves_x == 0 && moves_y == 0) continue;
      // A step along an axis with no way towards the centre is skipped, so a patch level with the
      // centre only moves on the other axis.
      if ((moves_x && !way_x) || (moves_y && !way_y)) continue;
      const int dx = moves_x * way_x, dy = moves_y * way_y;
      // A colour mismatch sets -1 and ends the step. Pixels moved off screen or into the castle
      // are not counted, so at least 20 must still match.
      int seen_again = 0;
      for (const auto& p : patch.pixels) {
        const int x = p.x + dx, y = p.y + dy;
        if (!on_screen(x, y) || in_castle_square(x, y)) continue;
        if (after.colour(x, y) != p.colour) {
          seen_again = -1;
          break;
        }
        ++seen_again;
      }
      if (seen_again >= smallest_patch) return page_point{dx, dy};
    }
  return std::nullopt;
}
