/*
 * Reads key presses from the program's own X connection, apart from freeglut's. `open` connects,
 * `watch` asks for key-press and structure events on one window, and `read_pending` drains every
 * queued event, turning each KeyPress into an `x_key_press` and reporting the watched window's
 * DestroyNotify. `read_forever` alternates draining with a blocking poll on the connection's
 * socket.
 */
#include "platform/desktop/window/x_key_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

x_key_reader::~x_key_reader() {
  if (display_) XCloseDisplay(display_);
}

bool x_key_reader::open() {
  display_ = XOpenDisplay(nullptr);
  return display_ != nullptr;
}

int x_key_reader::descriptor() const { return ConnectionNumber(display_); }

void x_key_reader::watch(unsigned long window) {
  window_ = window;
  XSelectInput(display_, window, KeyPressMask | StructureNotifyMask);
  XFlush(display_);
}

void x_key_reader::read_forever(const std::function<void(const x_key_press&)>& on_press,
                                const std::function<void()>& on_destroyed) {
  // Draining comes before each poll because Xlib may already hold events it read from the socket,
  // and those do not make the descriptor readable, so polling first could sleep with keys queued.
  pollfd readable{descriptor(), POLLIN, 0};
  while (true) {
    read_pending(on_press, on_destroyed);
    poll(&readable, 1, -1);
  }
}

void x_key_reader::read_pending(const std::function<void(const x_key_press&)>& on_press,
                                const std::function<void()>& on_destroyed) {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == window_) on_destroyed();
    // Auto-repeat shows as a release just before each repeated press: presses alone count.
    if (event.type != KeyPress) continue;
    char text[8];
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
    x_key_press press;
    press.keycode = event.xkey.keycode;
    press.keysym = keysym;
    // Only a lookup that yields exactly one byte gives a character; none or several give -1.
    press.character = length == 1 ? static_cast<unsigned char>(text[0]) : -1;
    press.state = event.xkey.state;
    on_press(press);
  }
}
