// The window as desktops see it: the title the game gives it and the class that names and groups
// it, "molderholt" for both its instance and its class.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/bare_program_run.h"
#include "tests/e2e/untitled_window.h"

namespace {

using namespace std::chrono_literals;

constexpr auto window_limit = 15s;

TEST(program_start, the_window_is_titled_untitled_and_of_the_class_molderholt) {
  bare_program_run run;
  const std::string window = wait_for_untitled_window(run.display(), window_limit);
  ASSERT_FALSE(window.empty()) << "no window titled Untitled: " << run.output();
  const tool_result class_property = run_tool({"xprop", "-id", window, "WM_CLASS"}, {{"DISPLAY", run.display()}});
  EXPECT_EQ(class_property.output, "WM_CLASS(STRING) = \"molderholt\", \"molderholt\"\n");
}

}  // namespace
