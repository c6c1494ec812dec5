// What freeglut says: a warning on a live server is one line of ours and play goes on at once;
// with the server gone it is the lost display's ending; an error ends the program with status 1.
#include "platform/desktop/window/freeglut_problems.h"

#include <unistd.h>

#include <chrono>
#include <cstdarg>

#include <gtest/gtest.h>

#include "tests/desktop/window/server_stand_in.h"

namespace {

void warn(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  on_freeglut_warning(format, arguments);
  va_end(arguments);
}

[[noreturn]] void fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  on_freeglut_error(format, arguments);
}

TEST(freeglut_problems, a_warning_on_a_live_server_is_said_in_one_line_without_waiting_for_a_hang_up) {
  watch_a_server();  // and kept: the server stays
  testing::internal::CaptureStderr();
  const auto before = std::chrono::steady_clock::now();
  warn("glutSetOption(): missing enum handle %d", 42);
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "molderholt: freeglut: glutSetOption(): missing enum handle 42\n");
  // An ending's wait for the hang-up is a second: a warning that waited it froze the window.
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(freeglut_problems, a_warning_with_the_server_gone_is_the_lost_display_and_an_error_ends_with_status_1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        close(watch_a_server());
        warn("glutSetOption(): missing enum handle %d", 42);
      },
      testing::ExitedWithCode(1), "^molderholt: lost the X display\n$");
  EXPECT_EXIT(
      {
        watch_a_server();
        fail("failed to open display '%s'", ":9");
      },
      testing::ExitedWithCode(1), "^molderholt: freeglut: failed to open display ':9'\n$");
}

}  // namespace
