// What the real program costs the machine, from the kernel's count of its CPU time: next to
// nothing while the title stands still, and a small part of one core in play, software GL
// included.  The limits are far above what it needs, so that a busy machine cannot fail them,
// and far below a core spent spinning.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr auto measured_for = 3s;
constexpr double title_limit = 0.10;  // of one core
constexpr double play_limit = 0.60;

// The program is the one child of this process that runs the program's file.
std::optional<pid_t> program_pid() {
  const std::filesystem::path program = std::filesystem::canonical(MOLDERHOLT_PROGRAM);
  std::error_code error;  // processes come and go while the folder is read
  for (std::filesystem::directory_iterator entry_at("/proc", error), end; !error && entry_at != end;
       entry_at.increment(error)) {
    const std::filesystem::directory_entry& entry = *entry_at;
    std::error_code unreadable;  // another user's process, or one that has just ended
    const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", unreadable);
    if (unreadable || exe != program) continue;
    std::ifstream status(entry.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("PPid:", 0) == 0 && std::stoi(line.substr(5)) == getpid())
        return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
  }
  return std::nullopt;
}

// User and system time of all its threads, in seconds: fields 14 and 15 of /proc/PID/stat, counted
// after the command name's closing parenthesis.
double cpu_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double share_of_a_core(pid_t pid) {
  const double before = cpu_seconds(pid);
  const steady::time_point start = steady::now();
  std::this_thread::sleep_for(measured_for);
  const double wall = std::chrono::duration<double>(steady::now() - start).count();
  return (cpu_seconds(pid) - before) / wall;
}

TEST(cpu_use, the_still_title_costs_next_to_nothing_and_play_a_small_part_of_a_core) {
  game_session game;
  ASSERT_TRUE(game.wait_to_see(shows_title, 10s)) << game.program_output();
  const std::optional<pid_t> pid = program_pid();
  ASSERT_TRUE(pid) << "the program's process was not found";
  std::this_thread::sleep_for(500ms);  // past the window's first redraws
  const double at_title = share_of_a_core(*pid);
  ASSERT_TRUE(game.start_play());
  const double in_play = share_of_a_core(*pid);
  std::printf("share of a core: %.1f %% at the title, %.1f %% in play\n", 100 * at_title, 100 * in_play);
  EXPECT_LE(at_title, title_limit);
  EXPECT_LE(in_play, play_limit);
}

}  // namespace
