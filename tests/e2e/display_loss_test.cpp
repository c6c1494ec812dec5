// The X server going away under the program, in the middle of play or while the window is being
// made: one line that says so and status 1, every time, with the audio device closed as at any
// other ending.
//
// The program runs here without a game session: the session's own connection for screenshots
// would meet the loss too, and Xlib would end the test with it.  Keys go through xdotool, a
// process of its own.
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/child_process.h"
#include "tests/e2e/untitled_window.h"
#include "tests/e2e/wave_file.h"
#include "tests/e2e/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int runs = 10;
// Kills spread evenly from the start to past the window's appearance on an idle machine.
constexpr int start_up_runs = 24;
constexpr auto start_up_span = 1200ms;
constexpr auto window_limit = 15s;
constexpr auto ending_limit = 5s;

class display_loss : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/molderholt-display-loss-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::ofstream(folder_ / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << sound_file().string()
                                           << "\n";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path sound_file() const { return folder_ / "sound.wav"; }
  std::string output() const {
    std::ifstream in(folder_ / "output.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  environment_changes environment(const std::string& display) const {
    return {{"DISPLAY", display}, {"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (folder_ / "alsoft.conf").string()}};
  }

  fs::path folder_;
};

bool window_appears(const std::string& display) { return !wait_for_untitled_window(display, window_limit).empty(); }

TEST_F(display_loss, the_x_server_killed_during_play_ends_the_program_with_status_1_every_time) {
  for (int run = 1; run <= runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto server = std::make_unique<xvfb_server>(640, 400);
    child_process game({MOLDERHOLT_PROGRAM}, environment(server->display()), (folder_ / "output.txt").string());
    ASSERT_TRUE(window_appears(server->display())) << output();
    // The title's key, then a shot: play goes on, with the gun's crack playing.
    run_tool({"xdotool", "key", "--delay", "200", "space", "j"}, {{"DISPLAY", server->display()}});
    std::this_thread::sleep_for(100ms);
    server->kill_now();
    const std::optional<int> status = game.wait_for_exit(ending_limit);
    ASSERT_TRUE(status) << "still running after the server went";
    EXPECT_EQ(*status, 1) << output();
    EXPECT_EQ(output(), "molderholt: lost the X display\n");
    EXPECT_TRUE(wave_file_is_complete(sound_file())) << "the audio device was not closed";
  }
}

// Killed at any moment from the program's start on: before it has connected the program cannot
// open the display, and says so; afterwards it has lost it, and closes the audio device if it has
// opened it.  Either way one line and status 1, never a crash or freeglut's own words.
TEST_F(display_loss, the_x_server_killed_during_start_up_ends_the_program_with_one_line_and_status_1) {
  for (int run = 0; run < start_up_runs; ++run) {
    const auto kill_after = start_up_span * run / start_up_runs;
    // Killed outright, or ended by a signal it answers by closing down: either way the program's
    // connections end mid-sentence.
    const int end_signal = run % 2 == 0 ? SIGKILL : SIGTERM;
    SCOPED_TRACE("server sent SIG" + std::string(sigabbrev_np(end_signal)) + " " + std::to_string(kill_after.count()) +
                 " ms after the start");
    fs::remove(sound_file());
    auto server = std::make_unique<xvfb_server>(640, 400);
    child_process game({MOLDERHOLT_PROGRAM}, environment(server->display()), (folder_ / "output.txt").string());
    std::this_thread::sleep_for(kill_after);
    server->kill_now(end_signal);
    const std::optional<int> status = game.wait_for_exit(ending_limit);
    ASSERT_TRUE(status) << "still running after the server went";
    EXPECT_EQ(*status, 1) << output();  // -1 for a crash
    const std::string said = output();
    if (said.rfind("molderholt: cannot open the X display", 0) == 0) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_FALSE(fs::exists(sound_file())) << "the audio device was opened without a display";
    } else {
      EXPECT_EQ(said, "molderholt: lost the X display\n");
      // Lost while its first connection was being set up, the program had not opened it yet.
      EXPECT_TRUE(!fs::exists(sound_file()) || wave_file_is_complete(sound_file())) << "the audio device was not closed";
    }
  }
}

}  // namespace
