// The window part's endings: the first says its line and asks for the ending, any after it says
// nothing; before the program's threads run an ending ends the process at once; a destroyed
// window after a close is that close, and says nothing.
#include "platform/desktop/window/window_ending.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/window/window_destroyed.h"

namespace {

constexpr char lost_line[] = "molderholt: lost the X display\n";

// Ends the test's child with 0 when the platform was asked to end, 2 when not.
[[noreturn]] void exit_by_the_close_request(const desktop_platform& platform) {
  std::_Exit(platform.close_requested() ? 0 : 2);
}

TEST(window_ending, the_first_ending_speaks_once_and_asks_for_the_end_and_later_ones_say_nothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static desktop_platform platform;
        end_through(platform);
        window_destroyed();
        window_destroyed();
        end_program(lost_line, 1);
        exit_by_the_close_request(platform);
      },
      testing::ExitedWithCode(0), "^molderholt: the window was destroyed\n$");
}

TEST(window_ending, before_the_threads_run_an_ending_ends_the_process_at_once) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(end_program(lost_line, 1), testing::ExitedWithCode(1), "^molderholt: lost the X display\n$");
}

TEST(window_ending, the_window_destroyed_after_a_close_says_nothing_and_leaves_the_line_to_a_later_ending) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static desktop_platform platform;
        end_through(platform);
        platform.request_close();
        window_destroyed();
        end_program(lost_line, 1);
        exit_by_the_close_request(platform);
      },
      testing::ExitedWithCode(0), "^molderholt: lost the X display\n$");
}

}  // namespace
