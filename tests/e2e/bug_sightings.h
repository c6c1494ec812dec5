// Bugs as the player sees them: outlines in black, red or green on the brown field, each bug one
// connected patch of pixels, and how a patch moves between two looks.
#pragma once

#include <optional>
#include <vector>

#include "tests/e2e/screen_page.h"

struct bug_patch {
  struct pixel {
    int x, y, colour;
  };
  std::vector<pixel> pixels;
  bool at_screen_edge = false;  // partly off the screen: entering (or just placed)
};

// The patches outside the castle square, where the castle and the player are drawn; patches too
// small to be told apart from anything else are left out.
std::vector<bug_patch> bug_patches(const page_reading& page);

// The move, of one to `most_moves` pixels on each axis and towards the castle centre on every
// axis it changes, after which every pixel of `patch` that is on the screen and outside the
// castle square is seen again in `after` in the same colour; nullopt when there is none.
std::optional<page_point> walk_towards_castle(const bug_patch& patch, const page_reading& after, int most_moves);
