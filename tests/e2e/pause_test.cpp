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

// A loaded machine can hold back a frame now and then, but not for this long.
constexpr auto still_time = 1s;
constexpr int pauses_to_try = 5;

// Looks until the picture has stayed the same for `still_time`.
std::optional<page_reading> wait_until_still(game_session& game) {
  std::optional<page_reading> before;
  steady_time since;
  return game.wait_to_see(
      [&](const page_reading& page) {
        const steady_time now = std::chrono::steady_clock::now();
        if (!before || before->pixels != page.pixels) {
          before = page;
          since = now;
          return false;
        }
        return now - since >= still_time;
      },
      screen_limit);
}

// A shot to the right crosses the screen in about a second; a Pause that a loaded machine
// delivers after it has gone is let go with a key that does nothing, and tried again.
std::optional<page_reading> pause_with_the_shot_in_flight(game_session& game) {
  for (int attempt = 1; attempt <= pauses_to_try; ++attempt) {
    game.press("j");
    if (!game.wait_to_see([](const page_reading& page) { return shot_to_the_right(page).has_value(); }, 5s))
      continue;
    game.press("Pause");
    const std::optional<page_reading> held = wait_until_still(game);
    if (!held || shot_to_the_right(*held)) return held;
    game.press("space");
  }
  return std::nullopt;
}

TEST(pause, holds_play_until_the_next_key_which_is_not_acted_on) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  const std::optional<page_reading> held = pause_with_the_shot_in_flight(game);
  ASSERT_TRUE(held) << "play did not stand still with the shot in flight";
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(game.look().pixels, held->pixels);

  game.press("d");  // releases the pause only: the player does not move right
  std::optional<page_point> player;
  const auto resumed = game.wait_to_see(
      [&](const page_reading& page) {
        player = player_position(page);
        return !shot_to_the_right(page) && player;
      },
      screen_limit);
  ASSERT_TRUE(resumed) << "play did not go on";
  EXPECT_EQ(*player, player_start);
}

}  // namespace
