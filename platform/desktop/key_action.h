// What one key press asks of the platform: an entry for the keyboard buffer, or a key the
// platform answers itself, or nothing.  The window part makes them, the core acts on them.
#pragma once

#include "platform/keyboard_buffer.h"

struct key_action {
  enum kind_type {
    nothing,            // a key-down that makes no entry: Shift, Ctrl, Alt, a lock key alone
    store,              // put `entry` into the keyboard buffer
    pause,              // Pause: hold the game until the next key press
    close,              // Alt+F4, Ctrl+Break
    step_presentation,  // Alt+Enter
  };
  kind_type kind = nothing;
  key_entry entry{};
};
