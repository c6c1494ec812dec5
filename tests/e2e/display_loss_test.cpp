// The X server going away under the program in the middle of play: one line that says so and
// status 1, every time, with the audio device closed as at any other ending.
//
// The program runs here without a game session: the session's own connection for screenshots
// would meet the loss too, and Xlib would end the test with it.  Keys go through xdotool, a
// process of its own.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/child_process.h"
#include "tests/e2e/wave_file.h"
#include "tests/e2e/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int runs = 10;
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

bool window_appears(const std::string& display) {
  for (const auto deadline = std::chrono::steady_clock::now() + window_limit; std::chrono::steady_clock::now() < deadline;) {
    const tool_result found =
        run_tool({"xdotool", "search", "--onlyvisible", "--name", "^Untitled$"}, {{"DISPLAY", display}});
    if (found.status == 0 && !found.output.empty()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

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

}  // namespace
