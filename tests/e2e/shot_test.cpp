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

// A machine busy with other work stretches every time below: they are set for the rule, not the pace.
constexpr auto appear_limit = 5s;   // from the key to the shot's first sighting
constexpr auto flight_limit = 10s;  // the longest flight, to the right, lasts about a second
constexpr auto ending_limit = 5s;   // how soon is the quitting cases' business
constexpr int looks_without_the_shot = 5;
constexpr int flights_to_try = 6;  // a slow look sees few steps; a bug in the way ends a flight early
constexpr auto kill_sound_length = 400ms;
// The squish is low (below 900 Hz): its likeness rises and falls over tens of samples, so looking
// every few samples finds it.
constexpr std::size_t low_sound_stride = 8;

struct direction {
  const char* key;
  int dx, dy;
};
// "j" first: it also ends the title, so its crack is the first sound of the game.
constexpr direction directions[] = {{"j", 1, 0},  {"g", -1, 0}, {"n", 0, 1},  {"y", 0, -1},
                                    {"u", 1, -1}, {"t", -1, -1}, {"m", 1, 1}, {"b", -1, 1}};
constexpr direction up_left = directions[5];

struct sighting {
  steady_time taken;
  page_point at;
};

// Looks as fast as it can until the shot has come and gone; empty when it never came.
std::vector<sighting> watch_flight(game_session& game, const std::function<void(int)>& on_sighting = {}) {
  std::vector<sighting> seen;
  int looks_without = 0;
  for (auto deadline = steady::now() + appear_limit; steady::now() < deadline;) {
    const timed_page look = game.look_timed();
    const std::vector<page_point> pixels = shot_pixels(look.page);
    EXPECT_LE(pixels.size(), 1u) << "the shot is more than one pixel";
    if (pixels.empty()) {
      if (!seen.empty() && ++looks_without == looks_without_the_shot) break;
      continue;
    }
    if (seen.empty()) deadline = look.taken + flight_limit;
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

// The steps at which the flight was seen.  Seen off its line or going back, it fails whatever
// the looks missed.
std::vector<int> steps_seen(const direction& way, const std::vector<sighting>& seen) {
  std::vector<int> steps;
  for (const sighting& s : seen) steps.push_back(steps_along(way, s.at));
  EXPECT_EQ(std::count(steps.begin(), steps.end(), -1), 0) << "the shot strayed from its line";
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << "the shot went back";
  return steps;
}

bool seen_flying(const std::vector<int>& steps) { return std::set<int>(steps.begin(), steps.end()).size() >= 2; }

// Fires with the key until one flight has been seen at two places at least, each press's
// moment added to `fired`.
void fire_until_seen_flying(game_session& game, const direction& way, std::vector<steady_time>& fired,
                            const std::function<void(int)>& on_sighting = {}) {
  for (int flight = 1; flight <= flights_to_try; ++flight) {
    fired.push_back(game.press(way.key));
    if (fired.size() == 1) {
      ASSERT_TRUE(game.wait_to_see(shows_play, 10s));
    }
    const bool flew = seen_flying(steps_seen(way, watch_flight(game, on_sighting)));
    // A flight that ended in kills leaves their squish sounding, louder than the next crack.
    std::this_thread::sleep_for(kill_sound_length);
    if (flew) return;
  }
  ADD_FAILURE() << "the shot was not seen flying in " << flights_to_try << " flights";
}

// The count of bugs left, read where no bug walking in from the top covers the row.
std::optional<int> bugs_left_now(game_session& game) {
  const auto page = game.wait_to_see([](const page_reading& page) { return bugs_left_shown(page).has_value(); }, 10s);
  return page ? bugs_left_shown(*page) : std::nullopt;
}

// A walking bug crosses the up-left line from the player's start no farther out than this many
// steps (one from the left, below the castle, on its way up); beyond it stand only the ghosts.
constexpr int farthest_crossing = 91;

// Every ghost in the shot's way died of it: a second shot along the same line, fired as soon as
// the kills show (a ghost left alive might spawn away meanwhile), kills nothing.  A flight last
// seen short of the crossings may have ended in a walking bug: that one is fired again.
void expect_no_ghost_left_alive(game_session& game, int bugs_left) {
  for (int flight = 1; flight <= flights_to_try; ++flight) {
    game.press(up_left.key);
    const std::vector<int> steps = steps_seen(up_left, watch_flight(game));
    const std::optional<int> after = bugs_left_now(game);
    ASSERT_TRUE(after);
    if (!steps.empty() && after == bugs_left) return;
    ASSERT_TRUE(steps.empty() || steps.back() <= farthest_crossing)
        << "a second shot, seen " << steps.back() << " steps out, killed " << bugs_left - *after
        << ": a ghost lived through the first";
    bugs_left = *after;
  }
  ADD_FAILURE() << "no second shot was seen through to the corner in " << flights_to_try << " flights";
}

// Seconds between two moments.
double apart(steady_time earlier, steady_time later) { return std::chrono::duration<double>(later - earlier).count(); }

TEST(shots, each_fire_key_sends_the_shot_its_way_from_the_player_with_the_gun_sound) {
  game_session game;
  std::vector<steady_time> fired;
  ASSERT_TRUE(game.wait_to_see(shows_title, 10s)) << game.program_output();
  for (const direction& way : directions) {
    SCOPED_TRACE(way.key);
    const bool last = &way == &directions[std::size(directions) - 1];
    const auto folder = screenshot_folder();
    fire_until_seen_flying(game, way, fired, [&](int sightings) {
      if (last && folder && sightings == 2) game.save_picture(*folder / "play.png");
    });
    if (HasFatalFailure()) return;
  }
  game.press("alt+F4");
  ASSERT_EQ(game.exit_status_within(ending_limit), 0) << game.program_output();

  // Each press's crack, once: as many cracks heard, each one gun loud, as keys were pressed,
  // however a loaded machine shifted them in time.  The presses lie a flight and the squish's
  // length apart, so no two cracks run together.  (The first comes later after its key: the game
  // loads its chewing sounds first.)
  const sound_wave heard = game.heard();
  const sound_wave gun = decode_sound_file(MOLDERHOLT_PROGRAM, "gun.ogg");
  const std::optional<std::size_t> first = first_sound(heard);
  ASSERT_TRUE(first) << "nothing was heard";
  const sound_match first_crack = best_match(heard, gun, *first, *first + 1);
  EXPECT_GT(first_crack.likeness, 0.99) << "the first sound is not the gun's";
  // Later cracks sound under the chewing of bugs that have bitten the castle.
  const std::vector<std::size_t> cracks = lone_starts(heard, gun, *first, samples_in(0.1));
  EXPECT_EQ(cracks.size(), fired.size()) << "cracks heard for the presses";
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
  const double kills_seen_after = apart(fired, steady::now());
  const int killed = 125 - *bugs_left_shown(*after_kills);
  EXPECT_GE(killed, 1);
  EXPECT_LE(killed, 6) << "more kills than slots";
  expect_no_ghost_left_alive(game, 125 - killed);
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
    const auto spread = static_cast<std::ptrdiff_t>(start.at) - static_cast<std::ptrdiff_t>(squishes.front().at);
    // Each squish is decoded on the game thread as it starts, which on a loaded machine spreads
    // the starts of one frame over some tens of milliseconds.
    EXPECT_LT(std::abs(spread), static_cast<std::ptrdiff_t>(samples_in(0.25))) << "the kills did not sound together";
  }
  const sound_match plainest = best_match(heard, kill, *gun_at, *gun_at + samples_in(3));
  EXPECT_EQ(heard_kills, killed) << "the plainest squish within 3 s of the crack: " << plainest.likeness << " like it, "
                                 << plainest.loudness << " times as loud, " << (plainest.at - *gun_at) / double{sound_rate}
                                 << " s after it";
}

}  // namespace
