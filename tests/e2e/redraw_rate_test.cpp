// Play makes 200 frames a second; the window shows the newest of them about 60 times a second.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/window_redraws.h"

namespace {

using namespace std::chrono_literals;

// A third of the rate the window keeps: far above the few a second of a window that waits too
// long between redraws, and below what it keeps with every core of a small machine busy.
constexpr double fewest_redraws_a_second = 20;
constexpr int measures = 3;  // a machine too busy to let it redraw is measured again

TEST(redraw_rate, play_is_redrawn_about_60_times_a_second) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  window_redraws redraws(game.display(), std::stoul(game.window()));
  double best = 0;
  for (int measure = 1; measure <= measures && best < fewest_redraws_a_second; ++measure) {
    const double rate = redraws.per_second_over(3s);
    std::printf("redraws a second, measure %d: %.1f\n", measure, rate);
    best = std::max(best, rate);
  }
  EXPECT_GE(best, fewest_redraws_a_second);
  EXPECT_LE(best, 70) << "more than one redraw a redraw period";
  game.press("alt+F4");
  EXPECT_EQ(game.exit_status_within(5s), 0) << game.program_output();
}

}  // namespace
