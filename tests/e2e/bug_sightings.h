// Bugs seen on the real program's screen, and how one moves between two looks.
#pragma once

#include <optional>
#include <vector>

#include "tests/e2e/screen_page.h"
#include "tests/support/bug_patches.h"

// The patches outside the castle square, where the castle and the player are drawn; patches too
// small to be told apart from anything else are left out.
std::vector<bug_patch> bugs_outside_castle(const page_reading& page);

// The move, of one to `most_moves` pixels on each axis and towards the castle centre on every
// axis it changes, after which every pixel of `patch` that is on the screen and outside the
// castle square is seen again in `after` in the same colour; nullopt when there is none.
std::optional<page_point> walk_towards_castle(const bug_patch& patch, const page_reading& after, int most_moves);
