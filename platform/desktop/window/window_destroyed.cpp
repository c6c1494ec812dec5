#include "platform/desktop/window/window_destroyed.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

#include "platform/desktop/desktop_platform.h"

namespace {

// Written once by the window thread before the key thread starts, read by both afterwards.
desktop_platform* the_platform = nullptr;
unsigned long the_window = 0;
XErrorHandler earlier_handler = nullptr;
// The key thread's news and the window thread's error can both tell of it: the first speaks.
std::atomic<bool> reported{false};

int on_x_error(Display* display, XErrorEvent* error) {
  const bool window_gone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                           error->resourceid == the_window;
  if (!window_gone) return earlier_handler ? earlier_handler(display, error) : 0;
  window_destroyed();
  return 0;
}

}  // namespace

void end_on_destroyed_window(desktop_platform& platform, unsigned long window) {
  the_platform = &platform;
  the_window = window;
  earlier_handler = XSetErrorHandler(on_x_error);
}

void window_destroyed() {
  if (the_platform->close_requested() || reported.exchange(true)) return;
  std::fputs("molderholt: the window was destroyed\n", stderr);
  the_platform->request_exit(1);
}
