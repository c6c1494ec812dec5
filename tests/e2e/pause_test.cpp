// The Pause key: play stands still until the next key press, which does nothing else.
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;

constexpr auto screen_limit = 10s;

// The shot fired to the right from the player's start, once it has left the ring.
std::optional<int> shot_to_the_right(const page_reading& page) {
  for (const page_point p : shot_pixels(page))
    if (p.y == player_start.y && p.x > player_start.x + 3) return p.x;
  return std::nullopt;
}

TEST(pause, holds_play_until_the_next_key_which_is_not_acted_on) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();

  game.press("j");  // a shot to the right crosses the screen in about a second
  ASSERT_TRUE(game.wait_to_see([](const page_reading& page) { return shot_to_the_right(page).has_value(); }, 1s));
  game.press("Pause");
  // Held: two looks half a second apart show the same picture, the shot in mid-flight.
  std::optional<page_reading> before;
  const auto held = game.wait_to_see(
      [&](const page_reading& page) {
        const bool same = before && before->pixels == page.pixels;
        before = page;
        if (!same) std::this_thread::sleep_for(500ms);
        return same;
      },
      screen_limit);
  ASSERT_TRUE(held) << "play did not stand still";
  ASSERT_TRUE(shot_to_the_right(*held)) << "the shot was not in flight";
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(game.look().pixels, held->pixels);

  game.press("d");  // releases the pause only: the player does not move right
  const auto resumed = game.wait_to_see([](const page_reading& page) { return !shot_to_the_right(page); }, screen_limit);
  ASSERT_TRUE(resumed) << "play did not go on";
  const std::optional<page_point> player = player_position(*resumed);
  ASSERT_TRUE(player);
  EXPECT_EQ(*player, player_start);
}

}  // namespace
