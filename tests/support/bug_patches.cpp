/*
 * Groups the page's pixels of colours 0, 2 and 4 into patches with a flood fill. A row-by-row scan
 * starts a patch at each pixel not yet taken. A stack of open pixels then grows the patch through
 * every takeable pixel within `reach` on both axes. The shared `taken` flags put each pixel in at
 * most one patch, and pixels that `left_out` holds are never taken, so they cannot join two
 * patches either.
 */
#include "tests/support/bug_patches.h"

namespace {

bool bug_colour(int colour) { return colour == 0 || colour == 2 || colour == 4; }

bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

bool at_edge(int x, int y) { return x == 0 || y == 0 || x == screen_width - 1 || y == screen_height - 1; }

std::size_t index_of(int x, int y) { return static_cast<std::size_t>(y) * screen_width + x; }

}  // namespace

std::vector<bug_patch> bug_patches(const page_pixels& page, int reach,
                                   const std::function<bool(int x, int y)>& left_out) {
  std::vector<bool> taken(page.size(), false);
  // A pixel is marked taken as soon as it is accepted, so a pixel reached from two neighbours is
  // pushed only once. Off-screen coordinates are rejected before any indexing.
  const auto takes = [&](int x, int y) {
    if (!on_screen(x, y) || taken[index_of(x, y)] || !bug_colour(page[index_of(x, y)]) || left_out(x, y)) return false;
    taken[index_of(x, y)] = true;
    return true;
  };
  std::vector<bug_patch> patches;
  for (int start_y = 0; start_y < screen_height; ++start_y)
    for (int start_x = 0; start_x < screen_width; ++start_x) {
      if (!takes(start_x, start_y)) continue;
      bug_patch patch;
      std::vector<std::pair<int, int>> open{{start_x, start_y}};
      while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        patch.pixels.push_back({x, y, page[index_of(x, y)]});
        patch.at_screen_edge = patch.at_screen_edge || at_edge(x, y);
        // With reach 2, a pixel at (10, 10) looks at x and y 8 to 12, so a one-pixel gap still
        // joins two outline pixels.
        for (int ny = y - reach; ny <= y + reach; ++ny)
          for (int nx = x - reach; nx <= x + reach; ++nx)
            if (takes(nx, ny)) open.push_back({nx, ny});
      }
      patches.push_back(std::move(patch));
    }
  return patches;
}
