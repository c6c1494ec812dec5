// The castle outline and the player's ring, pixel by pixel.
#include <gtest/gtest.h>

#include "game/frame_steps.h"
#include "tests/support/game_fixtures.h"

TEST(castle, outline_is_298_black_pixels_with_two_inner_walls) {
  headless_platform p;
  prepare_play_page(p);
  draw_castle_outline(p);
  ASSERT_EQ(castle_outline().size(), 298u);
  EXPECT_EQ(pixels_of_colour(p.page().pixels(), 0, whole_page), castle_outline());
}

TEST(castle, is_the_same_in_every_frame) {
  headless_platform p;
  p.press_at(0, 0, 'q');
  play_frames(p, 3);
  for (int frame = 1; frame <= 3; ++frame)
    EXPECT_EQ(pixels_of_colour(p.frames()[frame].pixels, 0, {90, 90, 160, 160}), castle_outline()) << "frame " << frame;
}

namespace {

// The first drawings of a frame with the player at (x, y): the castle, then the ring over it.
page_pixels castle_with_player_at(float x, float y) {
  headless_platform p;
  prepare_play_page(p);
  game_state game;
  game.player_x = x;
  game.player_y = y;
  draw_castle_outline(p);
  draw_player(game, p);
  return p.page().pixels();
}

}  // namespace

TEST(player, is_a_ring_of_12_red_pixels_around_an_untouched_centre) {
  const page_pixels page = castle_with_player_at(125, 125);
  const std::set<pixel_point> expected{{122, 125}, {128, 125}, {123, 124}, {127, 124}, {123, 126}, {127, 126},
                                       {124, 123}, {125, 123}, {126, 123}, {124, 127}, {125, 127}, {126, 127}};
  EXPECT_EQ(pixels_of_colour(page, 4, whole_page), expected);
  EXPECT_EQ(pixel_at(page, 125, 125), 6);
}

TEST(player, on_the_left_wall_covers_two_of_its_pixels) {
  // The title's "a" and 24 more in the first frame walk the player from x 125 onto the wall line;
  // the second frame draws the ring there, over the outline.
  headless_platform p;
  hold_clock_where_no_bug_spawns(p);
  p.press_at(0, 0, 'a');
  p.type_at(1, 0, std::string(24, 'a'));
  ASSERT_EQ(play_frames(p, 2), run_ending::frame_limit);
  const page_pixels& page = p.frames()[2].pixels;
  EXPECT_EQ(pixels_of_colour(page, 4, whole_page), player_ring(100, 125));
  std::set<pixel_point> wall_left_black;
  for (int y = 100; y <= 150; ++y)
    if (y != 123 && y != 127) wall_left_black.insert({100, y});
  EXPECT_EQ(pixels_of_colour(page, 0, {100, 100, 100, 150}), wall_left_black);
}
