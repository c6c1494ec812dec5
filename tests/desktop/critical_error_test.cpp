// A critical run-time error, such as running out of memory, ends the program with a status that
// says it failed, after its one line on standard error.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/desktop/desktop_platform.h"

TEST(critical_error, ends_the_program_with_status_1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Never destroyed: the process ends from the main-loop thread.
        auto* platform = new desktop_platform;
        platform->start_threads();  // the game waits at its title for a key that never comes
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform->report_error(out_of_memory);
      },
      ::testing::ExitedWithCode(1), "^molderholt: run-time error 7: Out of memory\n$");
}
