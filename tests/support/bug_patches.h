// Bugs as the player sees them: outlines in black, green or red on the brown field, each bug one
// patch of such pixels lying close together.
#pragma once

#include <functional>
#include <vector>

#include "platform/software_page.h"

struct bug_patch {
  struct pixel {
    int x, y, colour;
  };
  std::vector<pixel> pixels;
  bool at_screen_edge = false;  // partly off the screen: entering (or just placed)
};

// The patches of the page's black, green and red pixels that `left_out` does not hold for
// something else (the castle, the player), in the order of their first pixels, row by row.  Two
// pixels belong to one patch when a chain of such pixels joins them, each at most `reach` pixels
// from the next on both axes; a reach of 1 joins only neighbours.
std::vector<bug_patch> bug_patches(const page_pixels& page, int reach,
                                   const std::function<bool(int x, int y)>& left_out);
