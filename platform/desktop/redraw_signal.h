// Tells the window thread that there is something new to show, through a descriptor that it can
// wait on beside its X connection.  Raising it never waits.
#pragma once

class redraw_signal {
 public:
  // Throws std::system_error when no descriptor can be made for it (too many open, say).
  redraw_signal();
  ~redraw_signal();
  redraw_signal(const redraw_signal&) = delete;
  redraw_signal& operator=(const redraw_signal&) = delete;

  // Any thread.
  void raise();
  // The window thread: readable while the signal is raised; `lower` takes it down.
  int descriptor() const { return descriptor_; }
  void lower();

 private:
  int descriptor_;  // an eventfd: written by raise, read by lower
};
