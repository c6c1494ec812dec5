// A crash with the X server still there stays a crash, with the signal's own death; the same
// crash once the server has hung up on the program's connection is the lost display's ending.
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/desktop/window/x_crash_guard.h"
#include "tests/desktop/window/server_stand_in.h"

namespace {

// A real fault, the kind a library meets: a write to a page that may not be touched.
void fault() {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
}

TEST(x_crash_guard, a_crash_with_the_server_still_there_stays_a_crash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        watch_a_server();
        guard_against_crashes_on_a_lost_display();
        fault();
      },
      testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(
      {
        watch_a_server();
        guard_against_crashes_on_a_lost_display();
        raise(SIGBUS);
      },
      testing::KilledBySignal(SIGBUS), "");
}

TEST(x_crash_guard, a_crash_after_the_server_hung_up_is_the_lost_display_in_one_line_and_status_1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        close(watch_a_server());
        guard_against_crashes_on_a_lost_display();
        fault();
      },
      testing::ExitedWithCode(1), "^molderholt: lost the X display\n$");
}

}  // namespace
