#include "platform/desktop/window/x_display_loss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/desktop/desktop_platform.h"

namespace {

// Written once by the first thread before the window thread starts using X, read by the handler.
desktop_platform* the_platform = nullptr;
// Both of the program's connections can meet the loss: the first to do so speaks.
std::atomic<bool> reported{false};

[[noreturn]] int on_lost_display(Display*) {
  if (!reported.exchange(true)) {
    std::fputs("molderholt: lost the X display\n", stderr);
    the_platform->request_exit(1);
  }
  // Xlib ends the process if its handler returns: this thread waits for the main-loop thread to.
  while (true) std::this_thread::sleep_for(std::chrono::hours(24));
}

}  // namespace

void end_on_lost_display(desktop_platform& platform) {
  the_platform = &platform;
  XSetIOErrorHandler(on_lost_display);
}
