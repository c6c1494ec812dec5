// Every slot's bug drawn by its kind, whatever the slot's state, with the kind's bite damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/frame_steps.h"
#include "tests/support/rules_fixtures.h"

namespace {

// Expected circles, colours and bites for each kind, shared by every test here.
const std::vector<kind_picture>& kinds = kind_pictures();

std::size_t brown_pixels(const page_pixels& page) {
  return static_cast<std::size_t>(std::count(page.begin(), page.end(), brown));
}

constexpr std::size_t page_size = screen_width * screen_height;

struct slot_state {
  const char* name;
  float active, placed, dead;
};

// Three combinations of the flags; the first test expects the same drawing and bite from each.
const std::vector<slot_state> slot_states{
    {"walking", 1, 1, 0},
    {"shot dead", 0, 0, 1},
    {"retired by its bite", 0, 0, 0},
};

}  // namespace

TEST(bug_drawing, each_kind_draws_its_circles_in_its_colour_and_holds_its_bite_in_every_state) {
  for (int kind = 0; kind < 5; ++kind) {
    for (const slot_state& state : slot_states) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << state.name);
      headless_platform p;
      prepare_play_page(p);
      bug_slot slot;
      slot.kind = static_cast<float>(kind);
      slot.active = state.active;
      slot.placed = state.placed;
      slot.dead = state.dead;
      slot.x = 160;
      slot.y = 100;

      draw_bug(slot, p);

      const page_pixels& page = p.page().pixels();
      EXPECT_EQ(pixels_of_colour(page, kinds[kind].colour, whole_page), kind_pixels(kind, 160, 100));
      // The brown count plus the outline count equals the page size, which proves that nothing
      // other than the outline was drawn.
      EXPECT_EQ(brown_pixels(page) + kind_pixels(kind, 160, 100).size(), page_size);
      EXPECT_EQ(slot.bite, kinds[kind].bite);
    }
  }
}

TEST(bug_drawing, a_never_spawned_slot_shows_only_arcs_in_the_top_left_corner) {
  headless_platform p;
  prepare_play_page(p);
  bug_slot slot;
  // A default slot draws as a kind-0 bug at (0, 0). Most of its circles fall off the top-left,
  // leaving the arcs in ghost_corner.
  draw_bug(slot, p);

  const page_pixels& page = p.page().pixels();
  EXPECT_EQ(picture(page, 0, 0, 7, 11, 0), ghost_corner());
  for (const pixel_point& drawn : pixels_of_colour(page, 0, whole_page)) {
    EXPECT_LE(drawn.x, 5);
    EXPECT_LE(drawn.y, 9);
  }
  // Drawing still sets the kind-0 bite on a never-spawned slot.
  EXPECT_EQ(slot.bite, 1);
}

TEST(bug_drawing, at_the_right_entry_point_the_wider_kinds_already_show) {
  struct entry_case {
    int kind;
    int first_column;  // 320 when nothing shows
  };
  // A circle of radius r around x 325 reaches column 325 - r. Radius 12 gives 313, 9 gives 316 and
  // 7 gives 318, while kind 0's radius 5 gives 320, one past the last column.
  const std::vector<entry_case> cases{{0, 320}, {1, 318}, {2, 313}, {3, 316}, {4, 318}};
  for (const entry_case& c : cases) {
    SCOPED_TRACE(c.kind);
    headless_platform p;
    prepare_play_page(p);
    bug_slot slot;
    slot.kind = static_cast<float>(c.kind);
    slot.x = 325;
    slot.y = 60;
    draw_bug(slot, p);
    const std::set<pixel_point> shown = pixels_of_colour(p.page().pixels(), kinds[c.kind].colour, whole_page);
    EXPECT_EQ(shown, kind_pixels(c.kind, 325, 60));
    // Starting at screen_width, the minimum stays 320 when nothing is drawn.
    int first_column = screen_width;
    for (const pixel_point& pixel : shown) first_column = std::min(first_column, pixel.x);
    EXPECT_EQ(first_column, c.first_column);
  }
}

TEST(bug_drawing, a_bug_at_the_other_entry_points_shows_nothing) {
  struct place {
    float x, y;
  };
  // Each place is 25 pixels off an edge, which is farther than any kind's radius plus y offset
  // reaches, so the page stays all brown.
  for (const place at : {place{100, -25}, place{100, 225}, place{-25, 100}}) {
    for (int kind = 0; kind < 5; ++kind) {
      headless_platform p;
      prepare_play_page(p);
      bug_slot slot;
      slot.kind = static_cast<float>(kind);
      slot.x = at.x;
      slot.y = at.y;
      draw_bug(slot, p);
      EXPECT_EQ(brown_pixels(p.page().pixels()), page_size);
    }
  }
}
