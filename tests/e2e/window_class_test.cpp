// The window as desktops see it: the title the game gives it and the class that names and groups
// it, "molderholt" for both its instance and its class.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/bare_program_run.h"

namespace {

using namespace std::chrono_literals;

constexpr auto window_limit = 15s;

std::string untitled_window(const std::string& display) {
  for (const auto deadline = std::chrono::steady_clock::now() + window_limit; std::chrono::steady_clock::now() < deadline;) {
    const tool_result found =
        run_tool({"xdotool", "search", "--onlyvisible", "--name", "^Untitled$"}, {{"DISPLAY", display}});
    if (found.status == 0 && !found.output.empty()) return found.output.substr(0, found.output.find('\n'));
    std::this_thread::sleep_for(50ms);
  }
  return {};
}

TEST(program_start, the_window_is_titled_untitled_and_of_the_class_molderholt) {
  bare_program_run run;
  const std::string window = untitled_window(run.display());
  ASSERT_FALSE(window.empty()) << "no window titled Untitled: " << run.output();
  const tool_result class_property = run_tool({"xprop", "-id", window, "WM_CLASS"}, {{"DISPLAY", run.display()}});
  EXPECT_EQ(class_property.output, "WM_CLASS(STRING) = \"molderholt\", \"molderholt\"\n");
}

}  // namespace
