// An X server of the test's own: Xvfb on the first free display, with no window manager.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/child_process.h"

class xvfb_server {
 public:
  xvfb_server(int width, int height);  // waits until the server takes connections
  ~xvfb_server();                      // ends the server

  const std::string& display() const { return display_; }  // e.g. ":3"

 private:
  std::unique_ptr<child_process> server_;
  std::string display_;
};
