/*
 * Finds the program's window by asking xdotool for visible windows titled exactly "Untitled" on
 * the given display, and polls for it until a time limit.
 */
#include "tests/e2e/untitled_window.h"

#include <thread>

#include "tests/e2e/child_process.h"

std::string untitled_window(const std::string& display) {
  const tool_result found =
      run_tool({"xdotool", "search", "--onlyvisible", "--name", "^Untitled$"}, {{"DISPLAY", display}});
  // Only the first id is kept when several match; a nonzero status gives an empty string.
  return found.status == 0 ? found.output.substr(0, found.output.find('\n')) : std::string{};
}

std::string wait_for_untitled_window(const std::string& display, std::chrono::milliseconds limit) {
  for (const auto deadline = std::chrono::steady_clock::now() + limit;;) {
    if (std::string window = untitled_window(display); !window.empty()) return window;
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
