#include "platform/desktop/window/window_ending.h"

#include <unistd.h>

#include <atomic>

#include "platform/desktop/desktop_platform.h"

namespace {

// Written once by the first thread as the program's threads start, read by whichever thread
// meets an ending, in a signal handler too.
std::atomic<desktop_platform*> the_platform{nullptr};
// Set by the first ending, whichever thread meets it; read by every later one.
std::atomic<bool> ending_taken{false};

static_assert(std::atomic<desktop_platform*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

}  // namespace

void end_through(desktop_platform& platform) { the_platform.store(&platform, std::memory_order_release); }

bool close_asked() {
  const desktop_platform* platform = the_platform.load(std::memory_order_acquire);
  return platform && platform->close_requested();
}

void end_program(std::string_view line, int status) {
  if (ending_taken.exchange(true, std::memory_order_acq_rel)) return;
  if (!line.empty()) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  }
  desktop_platform* platform = the_platform.load(std::memory_order_acquire);
  if (!platform) _exit(status);
  platform->request_exit(status);
}

void end_program_and_park(std::string_view line, int status) {
  end_program(line, status);
  // The main-loop thread ends the process.
  while (true) pause();
}
