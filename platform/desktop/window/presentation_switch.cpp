#include "platform/desktop/window/presentation_switch.h"

// next_change folds the game's first full-screen request and any new presses into mode_, then
// returns at most one window change. Leaving full screen sets placing_due_, so the following call
// returns place_window before anything else.
window_change presentation_switch::next_change(unsigned presses, bool full_screen_asked, bool full_screen_now) {
  if (full_screen_asked && !full_screen_taken_) {
    full_screen_taken_ = true;
    mode_ = presentation_mode::stretched;
    mode_changed_ = true;
  }
  // The != test keeps counting right when the unsigned press count wraps past its maximum.
  for (; presses_taken_ != presses; ++presses_taken_) {
    mode_ = next_mode(mode_);
    mode_changed_ = true;
  }
  if (placing_due_) {
    placing_due_ = false;
    return window_change::place_window;
  }
  if (is_full_screen(mode_) && !full_screen_now) return window_change::enter_full_screen;
  if (!is_full_screen(mode_) && full_screen_now) {
    placing_due_ = true;
    return window_change::leave_full_screen;
  }
  return window_change::none;
}

bool presentation_switch::take_mode_change() {
  const bool changed = mode_changed_;
  mode_changed_ = false;
  return changed;
}
