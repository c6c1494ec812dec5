// How often the server is given a new picture for a window, from its damage reports over a
// connection of the test's own.  The server queues a report for each drawing into the window as
// it draws, so the count does not depend on how often or how soon the test reads them.
#pragma once

#include <chrono>
#include <memory>
#include <string>

class window_redraws {
 public:
  // Starts counting at once; throws when the server has no damage reports.
  window_redraws(const std::string& display, unsigned long window);
  ~window_redraws();
  window_redraws(const window_redraws&) = delete;
  window_redraws& operator=(const window_redraws&) = delete;

  // Redraws a second of the server's own clock, from the reports that come in the next `span`.
  double per_second_over(std::chrono::milliseconds span);

 private:
  struct connection;
  std::unique_ptr<connection> x_;
};
