// The loss screen's prompt and every way out of it.  A game left alone is lost in about a minute
// (the bugs reach the castle and eat its walls), so the four games lose side by side.
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr auto screen_limit = 10s;
constexpr auto losing_limit = 360s;
constexpr auto ending_limit = 1s;
constexpr int red = 4, black = 0;

struct way_out {
  const char* name;
  std::function<void(game_session&)> take;
};

void type_a_reply(game_session& game) {
  game.type("bye");
  EXPECT_TRUE(game.wait_to_see([](const page_reading& page) { return row_text(page, 3, red, black) == "? bye"; },
                               screen_limit))
      << "the reply was not echoed";
  game.press("Return");
}

const way_out ways_out[] = {
    {"a typed reply", type_a_reply},
    {"alt+F4", [](game_session& game) { game.press("alt+F4"); }},
    {"ctrl+Break", [](game_session& game) { game.press("ctrl+Pause"); }},
    {"closing the window", [](game_session& game) { game.close_window(); }},
};

TEST(end_prompt, every_way_out_of_the_loss_prompt_ends_the_program_with_status_0) {
  std::vector<std::unique_ptr<game_session>> games;
  for (std::size_t i = 0; i < std::size(ways_out); ++i) {
    games.push_back(std::make_unique<game_session>());
    ASSERT_TRUE(games.back()->wait_to_see(shows_title, screen_limit)) << games.back()->program_output();
    games.back()->press("space");
  }
  std::vector<bool> lost(games.size(), false);
  const auto deadline = steady::now() + losing_limit;
  while (std::count(lost.begin(), lost.end(), true) < static_cast<long>(games.size()) && steady::now() < deadline) {
    for (std::size_t i = 0; i < games.size(); ++i)
      if (!lost[i]) lost[i] = shows_loss_prompt(games[i]->look());
    std::this_thread::sleep_for(1s);
  }

  for (std::size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(ways_out[i].name);
    ASSERT_TRUE(lost[i]) << "the game was not lost in time";
    ways_out[i].take(*games[i]);
    const std::optional<int> status = games[i]->exit_status_within(ending_limit);
    ASSERT_TRUE(status) << "still running a second later";
    EXPECT_EQ(*status, 0) << games[i]->program_output();
    EXPECT_TRUE(wave_file_is_complete(games[i]->sound_file()));
  }
}

}  // namespace
