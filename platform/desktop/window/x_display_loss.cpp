#include "platform/desktop/window/x_display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "platform/desktop/desktop_platform.h"

namespace {

// Written once by the first thread as the program's threads start, read wherever the loss is met.
std::atomic<desktop_platform*> the_platform{nullptr};
// Both of the program's connections, and freeglut, can meet the loss: the first to do so speaks.
std::atomic<bool> reported{false};

// Xlib ends the process if its handler returns: this one never does.
int on_lost_connection(Display*) { end_for_lost_display(); }

}  // namespace

void watch_for_lost_display() { XSetIOErrorHandler(on_lost_connection); }

void end_on_lost_display(desktop_platform& platform) { the_platform.store(&platform, std::memory_order_release); }

void end_for_lost_display() {
  if (!reported.exchange(true)) {
    static constexpr char line[] = "molderholt: lost the X display\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    desktop_platform* platform = the_platform.load(std::memory_order_acquire);
    // Before the threads start nothing is open yet that would need closing.
    if (!platform) _exit(1);
    platform->request_exit(1);
  }
  // The main-loop thread ends the process.
  while (true) pause();
}
