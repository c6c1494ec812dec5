#include "tests/e2e/bug_sightings.h"

#include <cstdlib>

#include "tests/e2e/game_screens.h"

namespace {

constexpr int castle_low = 100, castle_high = 150;
constexpr int smallest_patch = 20;  // a kind-0 bug, the smallest, shows some 60 pixels

bool in_castle_square(int x, int y) {
  return x >= castle_low && x <= castle_high && y >= castle_low && y <= castle_high;
}

bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

bool bug_colour(int colour) { return colour == black || colour == red || colour == green; }

int sign(int n) { return (n > 0) - (n < 0); }

}  // namespace

std::vector<bug_patch> bug_patches(const page_reading& page) {
  std::vector<bool> taken(page.pixels.size(), false);
  std::vector<bug_patch> patches;
  for (int start_y = 0; start_y < screen_height; ++start_y)
    for (int start_x = 0; start_x < screen_width; ++start_x) {
      const auto start = static_cast<std::size_t>(start_y) * screen_width + start_x;
      if (taken[start] || !bug_colour(page.pixels[start]) || in_castle_square(start_x, start_y)) continue;
      bug_patch patch;
      std::vector<page_point> open{{start_x, start_y}};
      taken[start] = true;
      while (!open.empty()) {
        const page_point p = open.back();
        open.pop_back();
        patch.pixels.push_back({p.x, p.y, page.colour(p.x, p.y)});
        patch.at_screen_edge = patch.at_screen_edge || p.x == 0 || p.y == 0 || p.x == screen_width - 1 ||
                               p.y == screen_height - 1;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x + dx, y = p.y + dy;
            if (!on_screen(x, y) || in_castle_square(x, y)) continue;
            const auto at = static_cast<std::size_t>(y) * screen_width + x;
            if (taken[at] || !bug_colour(page.pixels[at])) continue;
            taken[at] = true;
            open.push_back({x, y});
          }
      }
      if (static_cast<int>(patch.pixels.size()) >= smallest_patch) patches.push_back(std::move(patch));
    }
  return patches;
}

std::optional<page_point> walk_towards_castle(const bug_patch& patch, const page_reading& after, int most_moves) {
  long sum_x = 0, sum_y = 0;
  for (const auto& p : patch.pixels) {
    sum_x += p.x;
    sum_y += p.y;
  }
  const int count = static_cast<int>(patch.pixels.size());
  const int way_x = sign(125 - static_cast<int>(sum_x / count)), way_y = sign(125 - static_cast<int>(sum_y / count));
  for (int moves_x = 0; moves_x <= most_moves; ++moves_x)
    for (int moves_y = 0; moves_y <= most_moves; ++moves_y) {
      if (moves_x == 0 && moves_y == 0) continue;
      if ((moves_x && !way_x) || (moves_y && !way_y)) continue;
      const int dx = moves_x * way_x, dy = moves_y * way_y;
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
