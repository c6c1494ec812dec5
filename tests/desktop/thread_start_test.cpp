// A thread that cannot be made: the program's one line, and false for the caller to end on, in
// place of the C++ runtime's abort.  (The real limit is met end to end, where the machine allows.)
#include <cerrno>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/desktop/thread_start.h"

namespace {

TEST(thread_start, a_thread_that_cannot_be_made_is_told_in_one_line_with_its_reason) {
  bool ran = false;
  const thread_maker out_of_threads = [](std::function<void()>) -> std::thread {
    throw std::system_error(EAGAIN, std::generic_category());
  };
  testing::internal::CaptureStderr();
  const bool started = start_detached_thread([&ran] { ran = true; }, out_of_threads);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "molderholt: cannot start a thread: Resource temporarily unavailable\n");
  EXPECT_FALSE(started);
  EXPECT_FALSE(ran);
}

}  // namespace
