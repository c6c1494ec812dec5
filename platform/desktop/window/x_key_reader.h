// The window's key presses, read on a connection to the X server of the platform's own.
//
// freeglut's callbacks carry neither the X keycode (and with it the PC scan code) nor the Pause
// and Break keys, so every key the game or the platform acts on is read here instead, in one
// ordered stream.  The first thread opens it and the window thread starts the watch, both before
// the key thread starts; from then on the key thread alone reads it.
#pragma once

#include <functional>

#include "platform/desktop/window/key_mapping.h"

struct _XDisplay;

class x_key_reader {
 public:
  x_key_reader() = default;
  ~x_key_reader();
  x_key_reader(const x_key_reader&) = delete;
  x_key_reader& operator=(const x_key_reader&) = delete;

  // Connects to the display that DISPLAY names; false when there is none.
  bool open();
  // The connection's socket, open from `open` to the end.
  int descriptor() const;
  // Starts listening for the key presses of `window` (an X window id), and for its end.
  void watch(unsigned long window);
  // Hands every key press that has arrived to `on_press`, in order, and the window's destruction
  // (by this program or by another client) to `on_destroyed`, without waiting for more.
  // Afterwards nothing is left unread: the connection's descriptor becomes readable when more come.
  void read_pending(const std::function<void(const x_key_press&)>& on_press,
                    const std::function<void()>& on_destroyed);
  // Reads key presses as they come, for good.
  [[noreturn]] void read_forever(const std::function<void(const x_key_press&)>& on_press,
                                 const std::function<void()>& on_destroyed);

 private:
  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
};
