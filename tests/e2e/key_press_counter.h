// The key presses that reach a window, auto-repeats included, counted over a connection of the
// test's own: the X server sends a window's key events to every client that asks for them, so
// the test knows how many presses the program was given however the machine's load spaced them.
#pragma once

#include <memory>
#include <string>

class key_press_counter {
 public:
  key_press_counter(const std::string& display, unsigned long window);
  ~key_press_counter();
  key_press_counter(const key_press_counter&) = delete;
  key_press_counter& operator=(const key_press_counter&) = delete;

  // The presses of the key, named as xdotool names it ("a"), since this counter began.
  int presses(const std::string& key);

 private:
  struct connection;
  std::unique_ptr<connection> x_;
};
