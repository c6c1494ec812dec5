// The pace of play, seen from outside: the shot's pixel moves one step a frame, so its speed on
// the screen is the frame rate, which the polls' schedule of one every 2/3 us sets at 200 a
// second.  The schedule makes up time lost to a busy machine, so the pace holds beside other work.
//
// What a look can tell depends on the machine: a copy of the whole screen keeps the X server busy
// for tens of milliseconds beside the program's own redraws, and on a loaded machine the shown
// frame then falls further and further behind through a flight, which reads as a slower pace.  So
// each look copies only the row the shot flies along, a few microseconds' work, and is timed by
// the moments around it; and a verdict comes only once the flights agree closely enough to tell
// 200 from 190 or 210.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr double defined_pace = 200;  // frames a second: 7,500 polls of 2/3 us
constexpr double tolerance = 0.05;
// The measured median's uncertainty must be at most half the distance from 200 to 190, so that
// a program at either pace can be told from one at the other.
constexpr double largest_uncertainty = defined_pace * tolerance / 2;
constexpr int fewest_flights = 7;
// A loaded machine may leave the flights too scattered for a verdict, or a bug may cut one
// short: more are fired, within the case's time limit, until they give one.
constexpr int most_flights = 80;
constexpr auto measuring_limit = 150s;  // below the case's limit of 240 s
constexpr auto flight_limit = 2s;
constexpr auto look_period = 3ms;
// A look whose copy took longer than this is not timed well enough to place the shot in time.
constexpr auto longest_look = 2ms;
// The shot's first steps are left out: the gun's sound starts in the frame that fires it.
constexpr int first_step_measured = 20;
constexpr int fewest_looks = 50;
constexpr int shortest_span = 100;  // steps of the shot, half of its flight
// A program held up for more than 50 ms starts its schedule afresh rather than make the time up,
// and so loses frames: a flight across which the shot, between two looks, made this many steps
// fewer than its pace gives says nothing of the pace.  (A look or a redraw held up loses none:
// the shot is further on at the next look.)
constexpr double most_steps_lost = 10;

struct sample {
  double seconds;
  int x;
};

// Where the shot's pixel is in its row of a 640 x 400 screen: one white page pixel, two screen
// pixels wide, and nothing else white there.
std::optional<int> shot_x(const screen_image& row) {
  const rgb& shot = default_palette()[white];
  std::optional<int> found;
  for (int x = 0; x < screen_width; ++x) {
    const std::uint8_t* pixel = &row.rgb[static_cast<std::size_t>(x) * 2 * 3];
    if (pixel[0] != shot.red || pixel[1] != shot.green || pixel[2] != shot.blue) continue;
    if (found) return std::nullopt;
    found = x;
  }
  return found;
}

double median_of(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Compared from one change on the screen to the next, seen within a look's period: a redraw or
// a look held up is followed by a jump as far as the time it lost, a program held up is not.
bool no_steps_lost(const std::vector<sample>& samples, double pace) {
  const sample* last_change = &samples.front();
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i].x == samples[i - 1].x) continue;
    if (pace * (samples[i].seconds - last_change->seconds) - (samples[i].x - last_change->x) > most_steps_lost)
      return false;
    last_change = &samples[i];
  }
  return true;
}

// The slope of x over time: the median of the slopes between looks at least a quarter of the
// flight apart (Theil and Sen's estimate).  The screen shows a frame up to a redraw late, and
// on a loaded machine now and then far later; a least-squares line follows such a look, the
// median of the slopes does not.
std::optional<double> pixels_a_second(const std::vector<sample>& samples) {
  if (samples.size() < fewest_looks || samples.back().x - samples.front().x < shortest_span) return std::nullopt;
  const double least_apart = (samples.back().seconds - samples.front().seconds) / 4;
  std::vector<double> slopes;
  for (std::size_t i = 0; i < samples.size(); ++i)
    for (std::size_t j = i + 1; j < samples.size(); ++j)
      if (const double apart = samples[j].seconds - samples[i].seconds; apart >= least_apart)
        slopes.push_back((samples[j].x - samples[i].x) / apart);
  const double pace = median_of(std::move(slopes));
  if (!no_steps_lost(samples, pace)) return std::nullopt;
  return pace;
}

// One shot to the right, seen from its first measured steps to just before the right edge or the
// bug that stops it.
std::optional<double> one_flight(game_session& game) {
  const steady_time start = game.press("j");
  std::vector<sample> samples;
  auto next_look = steady::now();
  for (const auto deadline = start + flight_limit; steady::now() < deadline;) {
    std::this_thread::sleep_until(next_look);
    next_look = std::max(next_look + look_period, steady::now());
    const timed_image look = game.screen_area(0, player_start.y * 2, screen_width * 2, 1);
    if (look.ended - look.began > longest_look) continue;
    const std::optional<int> x = shot_x(look.image);
    if (!x) {
      if (!samples.empty() && samples.back().x > 300) break;
      continue;
    }
    if (*x > player_start.x + first_step_measured && *x < screen_width - 1)
      samples.push_back({std::chrono::duration<double>(look.taken - start).count(), *x});
  }
  return pixels_a_second(samples);
}

struct pace_reading {
  double median;
  double uncertainty;  // of the median, at about 95 % confidence
};

// The median of the flights and its uncertainty, from their median absolute deviation, which a
// few flights that the machine held up do not sway.
pace_reading read_pace(const std::vector<double>& rates) {
  const double median = median_of(rates);
  std::vector<double> deviations;
  for (double rate : rates) deviations.push_back(std::abs(rate - median));
  const double spread = 1.4826 * median_of(deviations);  // a standard deviation's worth
  return {median, 2 * 1.2533 * spread / std::sqrt(static_cast<double>(rates.size()))};
}

TEST(pace, play_runs_at_200_frames_a_second_within_five_percent) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  std::vector<double> rates;
  std::optional<pace_reading> reading;
  const auto deadline = steady::now() + measuring_limit;
  for (int fired = 0; fired < most_flights && steady::now() < deadline; ++fired) {
    if (const auto rate = one_flight(game)) rates.push_back(*rate);
    if (rates.size() < fewest_flights) continue;
    reading = read_pace(rates);
    if (reading->uncertainty <= largest_uncertainty) break;
  }
  for (double rate : rates) std::printf("frames a second: %.1f\n", rate);
  ASSERT_TRUE(reading && reading->uncertainty <= largest_uncertainty)
      << "no verdict: " << rates.size() << " flights measured"
      << (reading ? ", uncertainty " + std::to_string(reading->uncertainty) : "");
  std::printf("median %.1f, uncertainty %.1f\n", reading->median, reading->uncertainty);
  // Judged with the uncertainty on the far side, so that a pace just outside the bounds cannot
  // pass by the measurement's luck.
  EXPECT_GE(reading->median - reading->uncertainty, defined_pace * (1 - tolerance));
  EXPECT_LE(reading->median + reading->uncertainty, defined_pace * (1 + tolerance));
}

}  // namespace
