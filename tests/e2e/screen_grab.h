// Screenshots straight from the X server over a connection of the test's own: XGetImage takes a
// few milliseconds, fast enough to see the shot's pixel at several places in one flight.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "tests/e2e/screen_page.h"

struct timed_image {
  screen_image image;
  std::chrono::steady_clock::time_point taken;  // half-way through the grab
  // The grab's request went out after `began` and its answer came before `ended`: the server
  // copied its screen somewhere between the two.
  std::chrono::steady_clock::time_point began, ended;
};

class screen_grabber {
 public:
  explicit screen_grabber(const std::string& display);
  ~screen_grabber();
  screen_grabber(const screen_grabber&) = delete;
  screen_grabber& operator=(const screen_grabber&) = delete;

  // What `window` shows, or the whole screen when it is 0.
  timed_image grab(unsigned long window = 0);
  // A part of the screen: a small one is copied far faster than the whole, and so costs the
  // server, which must also show the program's frames, next to nothing.
  timed_image grab_area(int left, int top, int width, int height);

 private:
  timed_image grab_from(unsigned long drawable, int left, int top, int width, int height);
  struct connection;
  std::unique_ptr<connection> x_;
};
