// The ways the program ends at any time: the player's, each with status 0 and nothing said; a
// signal, with 128 + its number; the window destroyed by another client, with one line and 1.
// Every one of them closes the audio device, at the title, in play and in a pause (the key that
// would end the pause ends the program instead).
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/e2e/bare_program_run.h"
#include "tests/e2e/display_claim.h"
#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;

constexpr auto screen_limit = 10s;
constexpr auto ending_limit = 5s;  // "at once": a hang is what it catches, not the pace
constexpr auto pause_settling = 300ms;

// The program's output in a folder of the case's own, gone at its end, so that suites running side
// by side never write the same file.
class output_file {
 public:
  output_file() {
    std::string pattern = (std::filesystem::temp_directory_path() / "molderholt-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
  }
  ~output_file() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  std::string path() const { return (folder_ / "output.txt").string(); }

 private:
  std::filesystem::path folder_;
};

struct way_out {
  const char* name;
  std::function<void(game_session&)> take;
  int status = 0;
  const char* said = "";
};

way_out by_signal(const char* name, int number) {
  return {name, [number](game_session& game) { game.send_signal(number); }, 128 + number};
}

const way_out ways_out[] = {
    {"alt_f4", [](game_session& game) { game.press("alt+F4"); }},
    {"ctrl_break", [](game_session& game) { game.press("ctrl+Pause"); }},
    {"window_close", [](game_session& game) { game.close_window(); }},
    {"window_destroyed", [](game_session& game) { game.destroy_window(); }, 1,
     "molderholt: the window was destroyed\n"},
    by_signal("sigterm", SIGTERM),
    by_signal("sigint", SIGINT),
    by_signal("sighup", SIGHUP),
};
const way_out signals[] = {by_signal("sigterm", SIGTERM), by_signal("sigint", SIGINT), by_signal("sighup", SIGHUP)};

enum class phase { title, play, paused };

bool reach(game_session& game, phase when) {
  if (when == phase::title) return game.wait_to_see(shows_title, screen_limit).has_value();
  if (!game.start_play()) return false;
  if (when == phase::paused) {
    game.press("Pause");
    std::this_thread::sleep_for(pause_settling);  // for the key thread to take it
  }
  return true;
}

class program_end : public testing::TestWithParam<std::tuple<phase, way_out>> {};

TEST_P(program_end, ends_the_program_at_once_with_its_status) {
  const auto& [when, way] = GetParam();
  game_session game;
  ASSERT_TRUE(reach(game, when)) << game.program_output();
  way.take(game);
  const std::optional<int> status = game.exit_status_within(ending_limit);
  ASSERT_TRUE(status) << "still running " << ending_limit.count() << " s later";
  EXPECT_EQ(*status, way.status) << game.program_output();
  EXPECT_EQ(game.program_output(), way.said);
  EXPECT_TRUE(wave_file_is_complete(game.sound_file())) << "the audio device was not closed";
}

std::string case_name(const testing::TestParamInfo<std::tuple<phase, way_out>>& info) {
  static const char* const phase_names[] = {"title_", "play_", "paused_"};
  return phase_names[static_cast<int>(std::get<0>(info.param))] + std::string(std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(each_way, program_end,
                         testing::Combine(testing::Values(phase::title, phase::play, phase::paused),
                                          testing::ValuesIn(ways_out)),
                         case_name);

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


TEST(program_start, without_a_display_it_says_so_in_one_line_and_ends_with_status_1) {
  const output_file output;
  child_process game({MOLDERHOLT_PROGRAM}, {{"DISPLAY", ""}}, output.path());
  EXPECT_EQ(game.wait_for_exit(10s), 1);
  std::ifstream written(output.path());
  std::string line, more;
  EXPECT_TRUE(std::getline(written, line));
  EXPECT_NE(line.find("cannot open the X display"), std::string::npos) << line;
  EXPECT_FALSE(std::getline(written, more)) << more;
}

// A signal as soon as the audio device is open, before the window is there.
TEST(program_start, a_signal_during_start_up_ends_it_with_128_plus_its_number_and_the_audio_closed) {
  for (const way_out& way : signals) {
    SCOPED_TRACE(way.name);
    bare_program_run run;
    const auto deadline = std::chrono::steady_clock::now() + screen_limit;
    while (!std::filesystem::exists(run.sound_file()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(std::filesystem::exists(run.sound_file())) << run.output();
    run.program().send_signal(way.status - 128);
    const std::optional<int> status = run.program().wait_for_exit(ending_limit);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(*status, way.status) << run.output();
    EXPECT_EQ(run.output(), "");
    EXPECT_TRUE(wave_file_is_complete(run.sound_file())) << "the audio device was not closed";
  }
}

// A listening socket on `name` (a leading '\0' names an abstract one) that never answers; -1 when
// the name is taken.
int silent_listener(const std::string& name) {
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  name.copy(address.sun_path, sizeof address.sun_path - 1);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(listener, 4) != 0) {
    close(listener);
    return -1;
  }
  return listener;
}

// A display whose socket takes connections but never answers: the program waits in its first
// connection for good, and only a signal can end it.  Xlib tries a display's abstract socket
// before its socket file, so both are held; a display whose abstract socket is taken (a server
// that another case left running there unclaimed) is passed over.
TEST(program_start, a_signal_while_the_display_never_answers_ends_it_at_once) {
  std::filesystem::create_directories("/tmp/.X11-unix");
  int abstract_listener = -1, file_listener = -1;
  std::string socket_path;
  const std::optional<display_claim> claim = display_claim::first_where([&](const display_claim& tried) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(tried.number());
    abstract_listener = silent_listener(std::string(1, '\0') + path);
    if (abstract_listener < 0) return false;
    std::filesystem::remove(path);
    file_listener = silent_listener(path);
    if (file_listener < 0) {
      close(abstract_listener);
      return false;
    }
    socket_path = path;
    return true;
  });
  ASSERT_TRUE(claim) << "no display could be held silent";

  const output_file output;
  child_process game({MOLDERHOLT_PROGRAM}, {{"DISPLAY", ":" + std::to_string(claim->number())}}, output.path());
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(game.running()) << "it did not wait for the display";
  game.send_signal(SIGINT);
  EXPECT_EQ(game.wait_for_exit(ending_limit), -1) << "not ended by the signal";
  close(abstract_listener);
  close(file_listener);
  std::filesystem::remove(socket_path);
}

}  // namespace
