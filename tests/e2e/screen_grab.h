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
};

class screen_grabber {
 public:
  explicit screen_grabber(const std::string& display);
  ~screen_grabber();
  screen_grabber(const screen_grabber&) = delete;
  screen_grabber& operator=(const screen_grabber&) = delete;

  // What `window` shows, or the whole screen when it is 0.
  timed_image grab(unsigned long window = 0);

 private:
  struct connection;
  std::unique_ptr<connection> x_;
};
