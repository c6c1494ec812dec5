// What the real program costs the machine, from the kernel's count of its threads' time: next to
// nothing while the title stands still, and a small part of one core in play, software GL
// included.  The limits are far above what it needs and far below a core spent spinning.
//
// On a busy machine the program gets less of a core than it asks for, so what it ran alone
// cannot clear it: a spinning program beside thirty others runs a quarter of a core.  So while
// it measures, the case spins a thread of its own, which the machine treats as it would a
// spinning thread of the program's.  A measure gives a verdict when the program ran above the
// limit, or when it ran within it while the spinning thread ran well above it; otherwise the
// machine was too busy to judge, and the case measures again.  Where it may (as root), the case
// puts the program's threads and its own spinning thread first in the queue for a core, so that
// a verdict comes even beside thirty busy processes.
#include <time.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/support/own_children.h"

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

constexpr auto measured_for = 3s;
constexpr auto judging_limit = 45s;  // for each of the two measures
constexpr double title_limit = 0.10;  // of one core
constexpr double play_limit = 0.60;
// How far above a limit a spinning thread must run for a measure within it to count.
constexpr double clear_above = 1.1;

// Nanoseconds all the process's threads have run, those that have ended included.
long long ran_ns(pid_t pid) {
  const std::optional<process_stat> stat = read_process_stat(pid);
  if (!stat || stat->fields.size() < 13) return 0;
  // Fields 14 and 15 of the stat file, user and system time, in clock ticks.
  const long long ticks = std::stoll(stat->fields[11]) + std::stoll(stat->fields[12]);
  return ticks * 1'000'000'000 / sysconf(_SC_CLK_TCK);
}

long long this_thread_ran_ns() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct share_of_a_core {
  double program = 0;
  double spinner = 0;  // what a thread that never sleeps got meanwhile
};

constexpr int first_in_the_queue = -20;  // the nice value

// Threads made later take the nice value of the thread that makes them.
void put_first_in_the_queue(pid_t pid) {
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (std::filesystem::directory_iterator entry(tasks, error), end; !error && entry != end; entry.increment(error))
    setpriority(PRIO_PROCESS, static_cast<id_t>(std::stol(entry->path().filename().string())), first_in_the_queue);
}

share_of_a_core measure(pid_t pid) {
  std::atomic<double> spinner{0};  // written by the spinning thread before it ends, read after
  std::atomic<bool> spinning{true};  // written by this thread, read by the spinning thread
  const long long before = ran_ns(pid);
  const steady::time_point start = steady::now();
  std::thread spin([&] {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), first_in_the_queue);
    const long long from = this_thread_ran_ns();
    const steady::time_point began = steady::now();
    while (spinning.load(std::memory_order_relaxed)) {
    }
    spinner = static_cast<double>(this_thread_ran_ns() - from) /
              std::chrono::duration<double, std::nano>(steady::now() - began).count();
  });
  std::this_thread::sleep_for(measured_for);
  const long long after = ran_ns(pid);
  const double wall_ns = std::chrono::duration<double, std::nano>(steady::now() - start).count();
  spinning = false;
  spin.join();
  return {static_cast<double>(after - before) / wall_ns, spinner.load()};
}

// Whether the program keeps within `limit`, measured until a measure gives a verdict; a
// machine too busy to judge for the whole time limit fails the case.
void expect_within(pid_t pid, double limit, const char* where) {
  for (const auto deadline = steady::now() + judging_limit;;) {
    const share_of_a_core share = measure(pid);
    std::printf("%s: the program ran %.1f %% of a core, a spinning thread %.1f %%\n", where, 100 * share.program,
                100 * share.spinner);
    if (share.program > limit) {
      ADD_FAILURE() << where << ": the program ran " << share.program << " of a core, above " << limit;
      return;
    }
    if (share.spinner >= clear_above * limit) return;
    if (steady::now() >= deadline) {
      ADD_FAILURE() << where << ": the machine stayed too busy to judge for " << judging_limit.count() << " s";
      return;
    }
  }
}

TEST(cpu_use, the_still_title_costs_next_to_nothing_and_play_a_small_part_of_a_core) {
  game_session game;
  ASSERT_TRUE(game.wait_to_see(shows_title, 10s)) << game.program_output();
  const std::optional<pid_t> pid = own_child_running(MOLDERHOLT_PROGRAM);
  ASSERT_TRUE(pid) << "the program's process was not found";
  put_first_in_the_queue(*pid);
  std::this_thread::sleep_for(500ms);  // past the window's first redraws
  expect_within(*pid, title_limit, "at the title");
  ASSERT_TRUE(game.start_play());
  expect_within(*pid, play_limit, "in play");
}

}  // namespace
