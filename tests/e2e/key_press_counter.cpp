/*
 * Counts the key presses a window receives, over an X connection opened for the counter alone. The
 * constructor subscribes to the window's key presses, and each call to presses drains the events
 * that have arrived into a tally by key code, so counts add up across calls.
 */
#include "tests/e2e/key_press_counter.h"

#include <X11/Xlib.h>

#include <map>
#include <stdexcept>

struct key_press_counter::connection {
  Display* display = nullptr;
  std::map<unsigned int, int> presses;  // by key code
};

key_press_counter::key_press_counter(const std::string& display, unsigned long window)
    : x_(std::make_unique<connection>()) {
  x_->display = XOpenDisplay(display.c_str());
  if (!x_->display) throw std::runtime_error("cannot open the display " + display);
  XSelectInput(x_->display, window, KeyPressMask);
  // The sync waits until the server has taken the selection, so presses sent just after the
  // constructor returns are counted.
  XSync(x_->display, False);
}

key_press_counter::~key_press_counter() { XCloseDisplay(x_->display); }

int key_press_counter::presses(const std::string& key) {
  // Syncing first brings in every event the server made before this call, so the queue drained
  // below is up to date.
  XSync(x_->display, False);
  while (XPending(x_->display)) {
    XEvent event;
    XNextEvent(x_->display, &event);
    if (event.type == KeyPress) ++x_->presses[event.xkey.keycode];
  }
  const KeySym symbol = XStringToKeysym(key.c_str());
  if (symbol == NoSymbol) throw std::runtime_error("no key is named " + key);
  return x_->presses[XKeysymToKeycode(x_->display, symbol)];
}
