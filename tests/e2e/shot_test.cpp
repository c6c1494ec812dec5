// The shot as the player sees and hears it: each fire key sends one pixel from the player's
// centre along its direction, with the gun's crack; shot up-left from the start, it meets the
// ghost bugs at (0, 0) of the slots that have not spawned yet and kills them all at once.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr auto flight_limit = 2s;  // the longest flight, to the right, lasts about a second
constexpr auto ending_limit = 5s;  // how soon is the quitting cases' business
constexpr int looks_without_the_shot = 5;
constexpr auto kill_sound_length = 400ms;
// The squish is low (below 900 Hz): its likeness rises and falls over tens of samples, so looking
// every few samples finds it.
constexpr std::size_t low_sound_stride = 8;  // after it was seen: its flight is over

struct direction {
  const char* key;
  int dx, dy;
};
// "j" first: it also ends the title, so its crack is the first sound of the game.
constexpr direction directions[] = {{"j", 1, 0},  {"g", -1, 0}, {"n", 0, 1},  {"y", 0, -1},
                                    {"u", 1, -1}, {"t", -1, -1}, {"m", 1, 1}, {"b", -1, 1}};

struct sighting {
  steady_time taken;
  page_point at;
};

// Looks as fast as it can until the shot has come and gone.
std::vector<sighting> watch_flight(game_session& game, const std::function<void(int)>& on_sighting = {}) {
  std::vector<sighting> seen;
  int looks_without = 0;
  for (const auto deadline = steady::now() + flight_limit; steady::now() < deadline;) {
    const timed_page look = game.look_timed();
    const std::vector<page_point> pixels = shot_pixels(look.page);
    EXPECT_LE(pixels.size(), 1u) << "the shot is more than one pixel";
    if (pixels.empty()) {
      if (!seen.empty() && ++looks_without == looks_without_the_shot) break;
      continue;
    }
    looks_without = 0;
    seen.push_back({look.taken, pixels.front()});
    if (on_sighting) on_sighting(static_cast<int>(seen.size()));
  }
  return seen;
}

// Steps from the player's start along the direction, or -1 where the point is off that line.
int steps_along(const direction& way, page_point p) {
  const int steps = way.dx ? (p.x - player_start.x) * way.dx : (p.y - player_start.y) * way.dy;
  const page_point on_line{player_start.x + steps * way.dx, player_start.y + steps * way.dy};
  return steps >= 0 && on_line == p ? steps : -1;
}

void expect_flight_along(const direction& way, const std::vector<sighting>& seen) {
  std::vector<int> steps;
  for (const sighting& s : seen) steps.push_back(steps_along(way, s.at));
  EXPECT_EQ(std::count(steps.begin(), steps.end(), -1), 0) << "the shot strayed from its line";
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << "the shot went back";
  EXPECT_GE(std::set<int>(steps.begin(), steps.end()).size(), 3u) << "the shot was not seen flying";
}

TEST(shots, each_fire_key_sends_the_shot_its_way_from_the_player_with_the_gun_sound) {
  game_session game;
  std::vector<steady_time> fired;
  ASSERT_TRUE(game.wait_to_see(shows_title, 10s)) << game.program_output();
  for (const direction& way : directions) {
    SCOPED_TRACE(way.key);
    fired.push_back(game.press(way.key));
    if (fired.size() == 1) {
      ASSERT_TRUE(game.wait_to_see(shows_play, 10s));
    }
    const bool last = &way == &directions[std::size(directions) - 1];
    const auto folder = screenshot_folder();
    const std::vector<sighting> seen = watch_flight(game, [&](int sightings) {
      if (last && folder && sightings == 4) game.save_picture(*folder / "play.png");
    });
    expect_flight_along(way, seen);
    // A flight that ended in kills leaves their squish sounding, louder than the next crack.
    std::this_thread::sleep_for(kill_sound_length);
  }
  game.press("alt+F4");
  ASSERT_EQ(game.exit_status_within(ending_limit), 0) << game.program_output();

  // Each key's crack, once, about as long after the one before as its key came after the key
  // before.  (The first comes later after its key: the game loads its chewing sounds first.)
  const sound_wave heard = game.heard();
  const sound_wave gun = decode_sound_file(MOLDERHOLT_PROGRAM, "gun.ogg");
  const std::optional<std::size_t> first = first_sound(heard);
  ASSERT_TRUE(first) << "nothing was heard";
  const sound_match first_crack = best_match(heard, gun, *first, *first + 1);
  EXPECT_GT(first_crack.likeness, 0.99) << "the first sound is not the gun's";
  std::size_t previous = first_crack.at;
  for (std::size_t i = 1; i < fired.size(); ++i) {
    SCOPED_TRACE(directions[i].key);
    const double after_previous = std::chrono::duration<double>(fired[i] - fired[i - 1]).count();
    const std::size_t expected = previous + samples_in(after_previous);
    const sound_match crack = best_match(heard, gun, expected - samples_in(0.3), expected + samples_in(0.3));
    // Later cracks sound under the chewing of bugs that have bitten the castle.
    EXPECT_TRUE(is_plain(crack)) << "no gun sound " << after_previous << " s after the one before";
    EXPECT_NEAR(crack.loudness, 1.0, 0.4) << "not one gun sound";
    previous = crack.at;
  }
}

TEST(shots, up_left_from_the_start_the_shot_kills_the_ghost_bugs_of_the_slots_not_yet_spawned) {
  game_session game;
  ASSERT_TRUE(game.wait_to_see(shows_title, 10s)) << game.program_output();
  const steady_time fired = game.press("t");
  std::string last_row;
  const auto after_kills = game.wait_to_see(
      [&](const page_reading& page) {
        last_row = status_row_from_column_2(page, 2);
        const auto left = bugs_left_shown(page);
        return left && *left < 125;
      },
      10s);
  ASSERT_TRUE(after_kills) << "no bug was killed; the row last read \"" << last_row << "\"";
  const double kills_seen_after = std::chrono::duration<double>(steady::now() - fired).count();
  const int killed = 125 - *bugs_left_shown(*after_kills);
  EXPECT_GE(killed, 1);
  EXPECT_LE(killed, 6) << "more kills than slots";
  std::this_thread::sleep_for(500ms);  // the kill ended the shot: no further kills
  // Read where no bug walking in from the top covers the row.
  const auto later = game.wait_to_see([](const page_reading& page) { return bugs_left_shown(page).has_value(); }, 10s);
  ASSERT_TRUE(later);
  EXPECT_EQ(bugs_left_shown(*later), 125 - killed);
  game.press("alt+F4");
  ASSERT_EQ(game.exit_status_within(ending_limit), 0) << game.program_output();

  // One squish for each kill, all begun in the one frame the shot reached (1, 1): after its 124
  // steps, and before the kills were seen, however slowly a loaded machine ran the game.
  const sound_wave heard = game.heard();
  const std::optional<std::size_t> gun_at = first_sound(heard);
  ASSERT_TRUE(gun_at) << "nothing was heard";
  const sound_wave kill = decode_sound_file(MOLDERHOLT_PROGRAM, "kill.ogg");
  const std::vector<sound_starts> squishes =
      find_starts(heard, kill, *gun_at + samples_in(0.3), *gun_at + samples_in(kills_seen_after + 0.2), low_sound_stride);
  int heard_kills = 0;
  for (const sound_starts& start : squishes) {
    heard_kills += start.instances;
    const auto apart = static_cast<std::ptrdiff_t>(start.at) - static_cast<std::ptrdiff_t>(squishes.front().at);
    // Each squish is decoded on the game thread as it starts, which on a loaded machine spreads
    // the starts of one frame over some tens of milliseconds.
    EXPECT_LT(std::abs(apart), static_cast<std::ptrdiff_t>(samples_in(0.25))) << "the kills did not sound together";
  }
  const sound_match plainest = best_match(heard, kill, *gun_at, *gun_at + samples_in(3));
  EXPECT_EQ(heard_kills, killed) << "the plainest squish within 3 s of the crack: " << plainest.likeness << " like it, "
                                 << plainest.loudness << " times as loud, " << (plainest.at - *gun_at) / double{sound_rate}
                                 << " s after it";
}

}  // namespace
