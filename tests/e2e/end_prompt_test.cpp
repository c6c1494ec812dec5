// A game left alone until it is lost, and every way out of the loss prompt.  Left alone, bugs
// walk in from the edges, bite the castle and chew on it until its walls are gone, in a minute
// or two; so the games, one for each way out, lose side by side.
#include <signal.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/bug_sightings.h"
#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/sound_match.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr auto screen_limit = 10s;
constexpr auto losing_limit = 360s;
constexpr auto ending_limit = 5s;  // "at once": a hang is what it catches, not the pace
// Two looks this far apart see a walking bug some 10 pixels on: it moves every fifth frame.
constexpr auto walk_gap = 250ms;
constexpr int most_moves_in_walk_gap = 20;
// The wave file trails the mixer by the writer's buffer of 4 KiB (1,024 samples) and the period
// being mixed; this allows for twice that.
constexpr std::size_t writer_lag = 4096;
// Heard after the prompt, before the way out is taken: chewing that went on would sound there.
constexpr std::size_t heard_at_the_prompt = samples_in(0.5);

void expect_row_3(game_session& game, const std::string& text) {
  EXPECT_TRUE(game.wait_to_see([&](const page_reading& page) { return row_text(page, 3, red, black) == text; },
                               screen_limit))
      << "row 3 did not show \"" << text << "\"";
}

void type_a_reply(game_session& game) {
  game.type("byx");
  expect_row_3(game, "? byx");
  game.press("BackSpace");
  expect_row_3(game, "? by");
  // Keys without a character type nothing, not even a blank; letters beyond ASCII show as code
  // page 437's own, and one it lacks (the euro sign) types nothing.
  game.press("Left F1 eacute EuroSign udiaeresis adiaeresis");
  expect_row_3(game, "? by\x82\x81\x84");
  game.press("BackSpace BackSpace BackSpace");
  expect_row_3(game, "? by");
  game.type("e");
  expect_row_3(game, "? bye");
  game.press("Return");
}

struct way_out {
  const char* name;
  std::function<void(game_session&)> take;
  int status = 0;
};

way_out by_signal(const char* name, int number) {
  return {name, [number](game_session& game) { game.send_signal(number); }, 128 + number};
}

const way_out ways_out[] = {
    {"a typed reply", type_a_reply},
    {"alt+F4", [](game_session& game) { game.press("alt+F4"); }},
    {"ctrl+Break", [](game_session& game) { game.press("ctrl+Pause"); }},
    {"closing the window", [](game_session& game) { game.close_window(); }},
    by_signal("SIGTERM", SIGTERM),
    by_signal("SIGINT", SIGINT),
    by_signal("SIGHUP", SIGHUP),
};

struct losing_game {
  std::unique_ptr<game_session> session = std::make_unique<game_session>();
  std::vector<int> walls_seen;
  // How many samples the wave file held when the loss prompt was first seen.
  std::optional<std::size_t> heard_by_loss;
};

// A bug at a screen edge in one look that has walked towards the castle by the next.
std::optional<page_point> bug_entering_and_walking(game_session& game) {
  const page_reading before = game.look();
  std::this_thread::sleep_for(walk_gap);
  const page_reading after = game.look();
  for (const bug_patch& patch : bugs_outside_castle(before))
    if (patch.at_screen_edge)
      if (const auto walk = walk_towards_castle(patch, after, most_moves_in_walk_gap)) return walk;
  return std::nullopt;
}

void look_at(losing_game& game) {
  const page_reading page = game.session->look();
  if (shows_loss_prompt(page)) {
    game.heard_by_loss = samples_written(game.session->sound_file());
    EXPECT_TRUE(only_text_rows_lit(page, 3)) << "more than the loss lines and the prompt on the screen";
  } else if (const auto walls = castle_walls_shown(page)) {
    game.walls_seen.push_back(*walls);
  }
}

void expect_walls_fell(const std::vector<int>& seen) {
  ASSERT_FALSE(seen.empty());
  // The first look may come after the first bite: seven games are looked at in turn.
  EXPECT_LE(seen.front(), 200);
  EXPECT_LT(seen.back(), 200) << "the walls never fell";
  EXPECT_GT(*std::min_element(seen.begin(), seen.end()), 0) << "the walls were shown at 0 or below";
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << "the walls rose";
}

// Nothing else sounds in a game left alone: the first sound is the first bite's chewing, and the
// end screen silences every chewing loop.
void expect_chewing_until_the_end_screen(const game_session& game, std::size_t heard_by_loss) {
  const sound_wave heard = game.heard();
  const std::optional<std::size_t> first = first_sound(heard);
  ASSERT_TRUE(first) << "nothing was heard";
  // Its first bite only, before a second bite can join in; the game resamples it with another
  // resampler than sox, which keeps the likeness below 1.
  sound_wave chew = decode_sound_file(MOLDERHOLT_PROGRAM, "chew.ogg");
  chew.resize(samples_in(0.1));
  const std::size_t from = *first > 2048 ? *first - 2048 : 0;
  EXPECT_GT(best_match(heard, chew, from, *first + 2048).likeness, 0.6) << "the first sound is not the chewing";
  // The chewing stopped before the prompt was drawn, so what was mixed after the prompt was seen
  // is silent, however far behind the clock a busy machine keeps the mixer.
  const std::size_t mixed_by_loss = heard_by_loss + writer_lag;
  ASSERT_GT(heard.size(), mixed_by_loss);
  EXPECT_GE(silent_tail(heard), heard.size() - mixed_by_loss) << "chewing went on at the end screen";
}

TEST(end_prompt, a_game_left_alone_is_eaten_up_and_every_way_out_of_its_prompt_ends_with_its_status) {
  std::vector<losing_game> games(std::size(ways_out));
  for (losing_game& game : games) {
    ASSERT_TRUE(game.session->wait_to_see(shows_title, screen_limit)) << game.session->program_output();
    game.session->press("space");
  }
  std::optional<page_point> walk;
  const auto all_lost = [&] {
    return std::all_of(games.begin(), games.end(), [](const losing_game& game) { return game.heard_by_loss.has_value(); });
  };
  for (const auto deadline = steady::now() + losing_limit; !all_lost() && steady::now() < deadline;) {
    const auto next_round = steady::now() + 1s;
    for (losing_game& game : games)
      if (!game.heard_by_loss) look_at(game);
    if (!walk && !games.front().heard_by_loss) walk = bug_entering_and_walking(*games.front().session);
    std::this_thread::sleep_until(next_round);
  }
  EXPECT_TRUE(walk) << "no bug was seen entering at an edge and walking to the castle";

  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(ways_out[i].name);
    game_session& session = *games[i].session;
    ASSERT_TRUE(games[i].heard_by_loss) << "the game was not lost in time";
    expect_walls_fell(games[i].walls_seen);
    const std::size_t wanted = *games[i].heard_by_loss + writer_lag + heard_at_the_prompt;
    for (const auto limit = steady::now() + screen_limit; samples_written(session.sound_file()) < wanted;) {
      ASSERT_LT(steady::now(), limit) << "the program stopped writing sound at the end screen";
      std::this_thread::sleep_for(50ms);
    }
    ways_out[i].take(session);
    const std::optional<int> status = session.exit_status_within(ending_limit);
    ASSERT_TRUE(status) << "still running " << ending_limit.count() << " s later";
    EXPECT_EQ(*status, ways_out[i].status) << session.program_output();
    EXPECT_EQ(session.program_output(), "");
    ASSERT_TRUE(wave_file_is_complete(session.sound_file()));
    expect_chewing_until_the_end_screen(session, *games[i].heard_by_loss);
  }
}

}  // namespace
