// The thread-sanitized program played briefly: the title, a few seconds of play with keys, the
// presentation stepped, a pause, and the close.  Run only when MOLDERHOLT_TSAN_PROGRAM names a
// program built with -DMOLDERHOLT_SANITIZE=thread; a race ends it at once with status 66.
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int race_status = 66;
// The sanitized program is some times slower: the frame loop's polls spin on a clock.
constexpr auto screen_limit = 30s;
constexpr auto ending_limit = 10s;

TEST(thread_sanitizer, a_short_game_runs_without_a_race_report) {
  const char* program = std::getenv("MOLDERHOLT_TSAN_PROGRAM");
  if (!program || !*program) GTEST_SKIP() << "MOLDERHOLT_TSAN_PROGRAM names no program";
  // ctest runs the test in the build folder: a relative name would be looked for there.
  ASSERT_TRUE(std::filesystem::path(program).is_absolute()) << "MOLDERHOLT_TSAN_PROGRAM must be an absolute path";
  ASSERT_TRUE(std::filesystem::exists(program)) << program << " does not exist";
  session_options sanitized;
  sanitized.program = program;
  // Mesa's software rasteriser hands work to threads of its own through means that the sanitizer
  // cannot see into; drawing on the window thread alone keeps the run to the program's threads.
  sanitized.environment = {{"TSAN_OPTIONS", "halt_on_error=1 exitcode=" + std::to_string(race_status)},
                           {"LP_NUM_THREADS", "0"}};
  game_session game(sanitized);
  ASSERT_TRUE(game.wait_to_see(shows_title, screen_limit)) << game.program_output();
  game.press("j");
  ASSERT_TRUE(game.wait_to_see(shows_play, screen_limit)) << game.program_output();
  for (const char* keys : {"a a a w w", "t", "Pause", "d", "y", "alt+Return", "g n", "alt+Return", "x x d d u"}) {
    game.press(keys);
    std::this_thread::sleep_for(400ms);
  }
  game.hold("d", 1s);
  game.press("alt+F4");
  const std::optional<int> status = game.exit_status_within(ending_limit);
  ASSERT_TRUE(status) << "still running";
  EXPECT_EQ(*status, 0) << game.program_output();
  EXPECT_EQ(game.program_output().find("ThreadSanitizer"), std::string::npos) << game.program_output();
}

}  // namespace
