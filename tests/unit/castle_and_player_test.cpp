// The castle outline and the player's ring, pixel by pixel.
#include <gtest/gtest.h>

#include "game/frame_steps.h"
#include "tests/support/game_fixtures.h"

namespace {

constexpr pixel_area castle_area{90, 90, 160, 160};

}  // namespace

TEST(castle, outline_is_298_black_pixels_with_two_inner_walls_in_every_frame) {
  ASSERT_EQ(castle_outline().size(), 298u);
  {
    SCOPED_TRACE("drawn alone on the play page");
    headless_platform p;
    prepare_play_page(p);
    draw_castle_outline(p);
    EXPECT_EQ(pixels_of_colour(p.page().pixels(), 0, whole_page), castle_outline());
    EXPECT_EQ(pixels_of_colour(p.page().pixels(), 6, whole_page).size(), std::size_t{screen_width} * screen_height - 298);
    EXPECT_TRUE(p.errors.empty());
    // The one path ends on the top row at the second inner wall.
    EXPECT_EQ(p.page().graphics_x(), 140);
    EXPECT_EQ(p.page().graphics_y(), 100);
  }
  headless_platform p;
  p.press_at(0, 0, 'q');
  play_frames(p, 3);
  for (int frame = 1; frame <= 3; ++frame)
    EXPECT_EQ(pixels_of_colour(p.frames()[frame].pixels, 0, castle_area), castle_outline()) << "frame " << frame;
}

TEST(player, is_a_ring_of_12_red_pixels_over_the_castle_around_an_untouched_centre) {
  struct ring_case {
    const char* name;
    page_pixels page;
    int x, y;
    std::vector<std::string> around;  // 9 x 7 pixels around the centre, brown as '.'
  };
  headless_platform start;
  start.press_at(0, 0, 'q');
  play_frames(start, 1);

  // Drawn over a green point at its centre, which it must leave as it is.
  headless_platform green_centre;
  prepare_play_page(green_centre);
  draw_castle_outline(green_centre);
  green_centre.plot_point(125, 125, 2);
  game_state game;
  game.player_x = 125;
  game.player_y = 125;
  draw_player(game, green_centre);

  // The title's "a" and 24 more in the first frame walk the player from x 125 onto the wall line;
  // the second frame draws the ring there, over the outline.
  headless_platform on_wall;
  hold_clock_where_no_bug_spawns(on_wall);
  on_wall.press_at(0, 0, 'a');
  on_wall.type_at(1, 0, std::string(24, 'a'));
  ASSERT_EQ(play_frames(on_wall, 2), run_ending::frame_limit);

  const ring_case cases[] = {
      {"where play starts", start.frames()[1].pixels, 125, 125,
       {
           ".........",
           "...444...",
           "..4...4..",
           ".4.....4.",
           "..4...4..",
           "...444...",
           ".........",
       }},
      {"over a green point", green_centre.page().pixels(), 125, 125,
       {
           ".........",
           "...444...",
           "..4...4..",
           ".4..2..4.",
           "..4...4..",
           "...444...",
           ".........",
       }},
      {"on the left wall", on_wall.frames()[2].pixels, 100, 125,
       {
           "....0....",
           "...444...",
           "..4.0.4..",
           ".4..0..4.",
           "..4.0.4..",
           "...444...",
           "....0....",
       }},
  };
  for (const ring_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixels_of_colour(c.page, 4, whole_page), player_ring(c.x, c.y));
    EXPECT_EQ(colour_picture(c.page, c.x - 4, c.y - 3, 9, 7), c.around);
    // Only the ring's own pixels of the wall turn red; the rest of the outline stays.
    std::set<pixel_point> outline_left = castle_outline();
    for (const pixel_point& pixel : player_ring(c.x, c.y)) outline_left.erase(pixel);
    EXPECT_EQ(pixels_of_colour(c.page, 0, castle_area), outline_left);
  }
}
