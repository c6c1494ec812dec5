// The ways a player ends the program at any time, each ending it with status 0 at once: at the
// title, in play, and as the key that would end a pause.
#include <fstream>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;

constexpr auto screen_limit = 10s;
constexpr auto ending_limit = 5s;  // "at once": a hang is what it catches, not the pace

struct way_out {
  const char* name;
  std::function<void(game_session&)> take;
};

const way_out ways_out[] = {
    {"alt_f4", [](game_session& game) { game.press("alt+F4"); }},
    {"ctrl_break", [](game_session& game) { game.press("ctrl+Pause"); }},
    {"window_close", [](game_session& game) { game.close_window(); }},
};

enum class phase { title, play, paused };

std::string phase_name(phase when) {
  switch (when) {
    case phase::title: return "title";
    case phase::play: return "play";
    case phase::paused: break;
  }
  return "paused";
}

class program_end : public testing::TestWithParam<std::tuple<phase, way_out>> {};

TEST_P(program_end, ends_the_program_with_status_0_at_once) {
  const auto& [when, way] = GetParam();
  game_session game;
  const bool ready = when == phase::title ? game.wait_to_see(shows_title, screen_limit).has_value()
                                          : game.start_play().has_value();
  ASSERT_TRUE(ready) << game.program_output();
  if (when == phase::paused) game.press("Pause");
  way.take(game);
  const std::optional<int> status = game.exit_status_within(ending_limit);
  ASSERT_TRUE(status) << "still running " << ending_limit.count() << " s later";
  EXPECT_EQ(*status, 0) << game.program_output();
  EXPECT_TRUE(wave_file_is_complete(game.sound_file())) << "the audio device was not closed";
}

// Alt+Pause is Pause, and with Alt still down F4 is Alt+F4: the key that would end the pause.
// (Alt pressed anew would end the pause itself, as any key does, before F4 came.)
TEST(program_end_in_a_pause, alt_held_from_pause_to_f4_ends_the_program_with_status_0) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  game.press_holding("alt", "Pause F4");
  const std::optional<int> status = game.exit_status_within(ending_limit);
  ASSERT_TRUE(status) << "still running " << ending_limit.count() << " s later";
  EXPECT_EQ(*status, 0) << game.program_output();
  EXPECT_TRUE(wave_file_is_complete(game.sound_file())) << "the audio device was not closed";
}

INSTANTIATE_TEST_SUITE_P(each_way, program_end,
                         testing::Combine(testing::Values(phase::title, phase::play, phase::paused),
                                          testing::ValuesIn(ways_out)),
                         [](const auto& info) {
                           return phase_name(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

TEST(program_start, without_a_display_it_says_so_in_one_line_and_ends_with_status_1) {
  const std::string output = testing::TempDir() + "molderholt-no-display.txt";
  child_process game({MOLDERHOLT_PROGRAM}, {{"DISPLAY", ""}}, output);
  EXPECT_EQ(game.wait_for_exit(10s), 1);
  std::ifstream written(output);
  std::string line, more;
  EXPECT_TRUE(std::getline(written, line));
  EXPECT_NE(line.find("cannot open the X display"), std::string::npos) << line;
  EXPECT_FALSE(std::getline(written, more)) << more;
}

}  // namespace
