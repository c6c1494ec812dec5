// A limit on the user's processes that leaves no room for one of the program's threads: one line
// that says so and status 1, never the C++ runtime's abort.  The program runs as a user of its own
// (root is never held to the limit), under limits from 1 upwards, until one lets it start whole;
// on the way, each of its threads in turn, and the audio library's, is the one that cannot start.
#include <stdlib.h>
#include <unistd.h>


#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/bare_program_run.h"
#include "tests/e2e/untitled_window.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto window_limit = 15s;
constexpr auto ending_limit = 10s;
constexpr int highest_limit = 64;
// Well above the system's own users; with our process id in it, no other process counts against it.
constexpr int first_own_user = 200000;
const std::string thread_failure = "molderholt: cannot start a thread: ";
// The audio library's mixer thread failing is its own ending: it plays in silence.
const std::string no_audio = "molderholt: no audio device, playing without sound";

bool on_path(const std::string& tool) { return run_tool({"sh", "-c", "command -v " + tool}, {}).status == 0; }

// The program and every folder above it must be open to other users.
bool others_may_run(fs::path program) {
  for (fs::path at = fs::absolute(program); !at.empty(); at = at.parent_path()) {
    std::error_code error;
    if ((fs::status(at, error).permissions() & fs::perms::others_exec) == fs::perms::none) return false;
    if (at == at.root_path()) break;
  }
  return true;
}

// The program and its sound files copied into a folder of their own that every user may enter,
// for a build that lies in a folder closed to others.
class program_open_to_all {
 public:
  program_open_to_all() {
    char folder[] = "/tmp/molderholt-program-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("cannot make a folder for the program");
    folder_ = folder;
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    const fs::path built = fs::path(MOLDERHOLT_PROGRAM).parent_path();
    for (const char* file : {"chew.ogg", "kill.ogg", "gun.ogg"}) fs::copy_file(built / file, folder_ / file);
    fs::copy_file(MOLDERHOLT_PROGRAM, program());
  }
  ~program_open_to_all() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  program_open_to_all(const program_open_to_all&) = delete;
  program_open_to_all& operator=(const program_open_to_all&) = delete;

  fs::path program() const { return folder_ / "molderholt"; }

 private:
  fs::path folder_;
};


// Waits for the program to end or for its window; with the window up, asks it to end by Alt+F4,
// which only a running key thread answers.  The exit status, if it ended.
std::optional<int> run_to_its_end(bare_program_run& run) {
  for (const auto deadline = std::chrono::steady_clock::now() + window_limit;
       run.program().running() && std::chrono::steady_clock::now() < deadline;) {
    if (!untitled_window(run.display()).empty()) {
      run_tool({"xdotool", "search", "--onlyvisible", "--name", "^Untitled$", "windowfocus", "--sync", "key", "alt+F4"},
               {{"DISPLAY", run.display()}});
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  return run.program().wait_for_exit(ending_limit);
}

void expect_one_thread_line(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  if (std::getline(lines, line) && line == no_audio) std::getline(lines, line);
  EXPECT_EQ(line.rfind(thread_failure, 0), 0u) << output;
  EXPECT_GT(line.size(), thread_failure.size()) << "no reason given";
  EXPECT_FALSE(std::getline(lines, line)) << output;
}

TEST(thread_limit, a_thread_that_cannot_start_ends_the_program_with_one_line_and_status_1) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to start the program as a user of its own under a process limit";
  if (!on_path("prlimit") || !on_path("setpriv")) GTEST_SKIP() << "needs prlimit and setpriv (util-linux)";
  std::optional<program_open_to_all> copy;
  if (!others_may_run(MOLDERHOLT_PROGRAM)) copy.emplace();
  const std::string program = copy ? copy->program().string() : MOLDERHOLT_PROGRAM;
  ASSERT_TRUE(others_may_run(program));
  const std::string user = std::to_string(first_own_user + getpid());
  int failures = 0;
  for (int limit = 1; limit <= highest_limit; ++limit) {
    SCOPED_TRACE("at most " + std::to_string(limit) + " processes");
    bare_run_options options;
    options.launcher = {"prlimit", "--nproc=" + std::to_string(limit), "setpriv", "--reuid=" + user,
                        "--regid=" + user, "--clear-groups"};
    // Mesa's software renderer starts a thread for each core; two keep the range short on any machine.
    options.environment = {{"LP_NUM_THREADS", "2"}};
    options.folder_open_to_all = true;
    options.program = program;
    bare_program_run run(options);
    const std::optional<int> status = run_to_its_end(run);
    ASSERT_TRUE(status) << "still running; it wrote: " << run.output();
    // Without its mixer thread the audio library never finishes the file it began.
    if (run.output().find(no_audio) == std::string::npos) {
      EXPECT_TRUE(wave_file_is_complete(run.sound_file())) << "the audio device was not closed";
    }
    if (*status == 0) {
      EXPECT_EQ(run.output().find(thread_failure), std::string::npos) << run.output();
      // One limit at least for each of the game, main-loop and key threads ends it on the way.
      EXPECT_GE(failures, 3);
      return;
    }
    EXPECT_EQ(*status, 1) << run.output();
    expect_one_thread_line(run.output());
    ++failures;
  }
  ADD_FAILURE() << "the program never started whole";
}

}  // namespace
