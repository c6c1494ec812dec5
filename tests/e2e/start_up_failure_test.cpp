// Start-ups that cannot give a window to play in: each says why in one line and ends with
// status 1, the audio device closed if it was opened, instead of playing on unseen.
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/bare_program_run.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;

constexpr auto ending_limit = 15s;  // a hang is what it catches, not the pace

struct failing_start {
  const char* name;
  bare_run_options options;
  std::string said;  // the start of its one line
};

bare_run_options launched_through(std::vector<std::string> launcher) {
  bare_run_options options;
  options.launcher = std::move(launcher);
  return options;
}

bare_run_options on_a_server_with(std::vector<std::string> server_arguments) {
  bare_run_options options;
  options.server_arguments = std::move(server_arguments);
  return options;
}

// The lowest descriptor the program finds free: past the standard streams, those that the test
// itself holds open across exec (one that ctest hands it, say) are taken in the program too.
int lowest_free_descriptor_after_exec() {
  int descriptor = 3;
  for (int flags; (flags = fcntl(descriptor, F_GETFD)) != -1 && (flags & FD_CLOEXEC) == 0;) ++descriptor;
  return descriptor;
}

TEST(program_start, a_start_up_without_a_window_to_play_in_says_why_in_one_line_and_ends_with_status_1) {
  const failing_start starts[] = {
      {"DISPLAY not set", launched_through({"env", "-u", "DISPLAY"}),
       "molderholt: cannot open the X display: DISPLAY is not set\n"},
      // Descriptors enough for the standard streams and the X connection, none for the window's
      // redraw signal.
      {"no descriptor left for the redraw signal",
       launched_through({"prlimit", "--nofile=" + std::to_string(lowest_free_descriptor_after_exec() + 1)}),
       "molderholt: cannot make the redraw signal: Too many open files\n"},
      {"a display without GLX", on_a_server_with({"-extension", "GLX"}), "molderholt: freeglut: "},
  };
  for (const failing_start& start : starts) {
    SCOPED_TRACE(start.name);
    bare_program_run run(start.options);
    const std::optional<int> status = run.program().wait_for_exit(ending_limit);
    ASSERT_TRUE(status) << "still running " << ending_limit.count() << " s later: " << run.output();
    EXPECT_EQ(*status, 1) << run.output();
    const std::string said = run.output();
    EXPECT_TRUE(said.starts_with(start.said)) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(!std::filesystem::exists(run.sound_file()) || wave_file_is_complete(run.sound_file()))
        << "the audio device was not closed";
  }
}

}  // namespace
