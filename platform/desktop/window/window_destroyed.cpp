#include "platform/desktop/window/window_destroyed.h"

#include <X11/Xlib.h>

#include "platform/desktop/window/window_ending.h"

namespace {

// Written once by the window thread before the key thread starts, read by both afterwards.
unsigned long the_window = 0;
XErrorHandler earlier_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  const bool window_gone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                           error->resourceid == the_window;
  if (!window_gone) return earlier_handler ? earlier_handler(display, error) : 0;
  window_destroyed();
  return 0;
}

}  // namespace

void end_on_destroyed_window(unsigned long window) {
  the_window = window;
  earlier_handler = XSetErrorHandler(on_x_error);
}

// The key thread's news and the window thread's error can both tell of it: the first speaks.
void window_destroyed() {
  if (!close_asked()) end_program("molderholt: the window was destroyed\n", 1);
}
