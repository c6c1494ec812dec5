// The title screen, the start of play and the presentation, on the real program.
#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;

constexpr auto screen_limit = 10s;

bool only_the_title_rows_are_lit(const page_reading& page) {
  for (int y = 3 * cell_size; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (page.pixels[static_cast<std::size_t>(y) * screen_width + x] != 0) return false;
  return true;
}

bool exact_title(const page_reading& page) { return shows_title(page) && page.inexact_blocks == 0; }

TEST(title_and_play, the_title_fills_the_screen_stretched_without_smoothing) {
  game_session game(1280, 800);  // twice the window's size: only full screen fills it
  const auto title = game.wait_to_see(exact_title, screen_limit);
  ASSERT_TRUE(title) << game.program_output();
  EXPECT_TRUE(only_the_title_rows_are_lit(*title));
  EXPECT_EQ(game.window_geometry(), "1280x800+0+0");
}

TEST(title_and_play, a_key_starts_play_with_the_player_in_the_castle) {
  game_session game;
  const auto play = game.start_play();
  ASSERT_TRUE(play) << game.program_output();
  const std::optional<page_point> player = player_position(*play);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->x, 125);
  EXPECT_EQ(player->y, 125);
  for (const page_point corner : {page_point{100, 100}, page_point{150, 100}, page_point{100, 150}, page_point{150, 150}})
    EXPECT_EQ(play->pixels[static_cast<std::size_t>(corner.y) * screen_width + corner.x], 0) << corner.x << "," << corner.y;
}

TEST(title_and_play, the_key_that_ends_the_title_acts_in_the_first_frame) {
  game_session game;
  const auto play = game.start_play("w");
  ASSERT_TRUE(play) << game.program_output();
  const std::optional<page_point> player = player_position(*play);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->x, 125);
  EXPECT_EQ(player->y, 124);
}

TEST(title_and_play, a_held_key_moves_the_player_on_every_auto_repeat) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  game.hold("a", 1500ms);
  const auto moved = game.wait_to_see(
      [](const page_reading& page) {
        const std::optional<page_point> player = player_position(page);
        return player && player->x < 120;
      },
      screen_limit);
  ASSERT_TRUE(moved) << "the player did not move more than five pixels left";
  EXPECT_EQ(player_position(*moved)->y, 125);
}

TEST(title_and_play, alt_enter_steps_through_smoothing_square_pixels_and_a_window) {
  game_session game(1280, 800);
  ASSERT_TRUE(game.wait_to_see(exact_title, screen_limit)) << game.program_output();
  // The first Alt press ends the title, so what follows is play.
  const auto smoothed = [](const page_reading& page) { return page.inexact_blocks > 0; };
  const auto exact = [](const page_reading& page) { return page.inexact_blocks == 0; };

  game.press("alt+Return");  // stretched and smoothed
  EXPECT_TRUE(game.wait_to_see(smoothed, screen_limit));
  game.press("alt+Return");  // square pixels: on a 16 x 10 screen they fill it too
  EXPECT_TRUE(game.wait_to_see(exact, screen_limit));
  game.press("alt+Return");  // square pixels smoothed
  EXPECT_TRUE(game.wait_to_see(smoothed, screen_limit));
  game.press("alt+Return");  // a window of 640 x 400 at the top left
  EXPECT_TRUE(game.wait_to_see([&](const page_reading&) { return game.window_geometry() == "640x400+0+0"; },
                               screen_limit));
  const page_reading in_the_window = game.look_at_window();
  EXPECT_TRUE(exact(in_the_window));
  EXPECT_TRUE(shows_play(in_the_window));
  game.press("alt+Return");  // back to stretched full screen
  EXPECT_TRUE(game.wait_to_see(exact, screen_limit));
  EXPECT_EQ(game.window_geometry(), "1280x800+0+0");
}

}  // namespace
