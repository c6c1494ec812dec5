// The pace of play, seen from outside: the shot's pixel moves one step a frame, so its speed on
// the screen is the frame rate, which the polls' schedule of one every 2/3 us sets at 200 a
// second.  The schedule makes up time lost to a busy machine, so the pace holds beside other work.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr double defined_pace = 200;  // frames a second: 7,500 polls of 2/3 us
constexpr double tolerance = 0.05;  // most of it the screenshots' own timing
constexpr int flights = 7;
// A bug in the way may cut a flight short, and a loaded machine may look too seldom to measure it:
// more flights are fired until seven are measured.
constexpr int most_flights = 20;
constexpr auto flight_limit = 2s;

struct sample {
  double seconds;
  int x;
};

// The slope of x over time by least squares: the screen shows a frame up to one redraw late, and
// many looks over most of a flight even that out.
std::optional<double> pixels_a_second(const std::vector<sample>& samples) {
  if (samples.size() < 10 || samples.back().seconds - samples.front().seconds < 0.5) return std::nullopt;
  double mean_t = 0, mean_x = 0;
  for (const sample& s : samples) {
    mean_t += s.seconds;
    mean_x += s.x;
  }
  mean_t /= static_cast<double>(samples.size());
  mean_x /= static_cast<double>(samples.size());
  double covariance = 0, variance = 0;
  for (const sample& s : samples) {
    covariance += (s.seconds - mean_t) * (s.x - mean_x);
    variance += (s.seconds - mean_t) * (s.seconds - mean_t);
  }
  return covariance / variance;
}

// One shot to the right, seen from where it leaves the ring to just before the right edge or the
// bug that stops it.
std::optional<double> one_flight(game_session& game) {
  game.press("j");
  std::vector<sample> samples;
  const steady_time start = steady::now();
  for (const auto deadline = start + flight_limit; steady::now() < deadline;) {
    const timed_page look = game.look_timed();
    const std::vector<page_point> shot = shot_pixels(look.page);
    if (shot.size() != 1 || shot.front().y != player_start.y) {
      if (!samples.empty() && samples.back().x > 300) break;
      continue;
    }
    if (shot.front().x > player_start.x + 3 && shot.front().x < screen_width - 1)
      samples.push_back({std::chrono::duration<double>(look.taken - start).count(), shot.front().x});
  }
  return pixels_a_second(samples);
}

TEST(pace, play_runs_at_200_frames_a_second_within_five_percent) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  std::vector<double> measured;
  for (int tried = 0; tried < most_flights && measured.size() < flights; ++tried)
    if (const auto rate = one_flight(game)) measured.push_back(*rate);
  ASSERT_GE(measured.size(), 3u) << "the shot was not seen often enough to measure";
  std::sort(measured.begin(), measured.end());
  for (double rate : measured) std::printf("frames a second: %.1f\n", rate);
  const double median = measured[measured.size() / 2];
  EXPECT_GE(median, defined_pace * (1 - tolerance));
  EXPECT_LE(median, defined_pace * (1 + tolerance));
}

}  // namespace
