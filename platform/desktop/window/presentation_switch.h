// Alt+Enter's steps carried out on a window whose full-screen changes take a loop step to happen.
//
// freeglut does not change the window when asked: glutFullScreen and glutLeaveFullScreen only
// mark work for its next glutMainLoopEvent, and each decides from freeglut's own record of the
// window, which that work alone updates.  Several switches between two loop steps cancel out or
// turn over (leave, then enter, of a window still full screen leaves it), and leaving also
// leaves one more piece of work, the window's old size, for the step after.  So the presses are
// collapsed into the one mode they give, and the window is brought to it one change a loop step,
// from the state freeglut has really applied.
#pragma once

#include "platform/desktop/window/presentation_modes.h"

// What the window thread asks of freeglut before one loop step.
enum class window_change {
  none,
  enter_full_screen,
  leave_full_screen,
  place_window,  // the step after leaving: the window at the top left, at its own size
};

class presentation_switch {
 public:
  // `presses`: the Alt+Enter presses counted so far; `full_screen_asked`: the game has asked for
  // full screen, which starts the steps at stretched full screen; `full_screen_now`: freeglut's
  // record after the last loop step.  Called once before each loop step.
  window_change next_change(unsigned presses, bool full_screen_asked, bool full_screen_now);

  // The mode the presses give, which the picture is drawn in.
  presentation_mode mode() const { return mode_; }
  // True once after each change of `mode`.
  bool take_mode_change();

 private:
  presentation_mode mode_ = presentation_mode::windowed;
  unsigned presses_taken_ = 0;
  bool full_screen_taken_ = false;
  bool placing_due_ = false;
  bool mode_changed_ = false;
};
