// What one X key press means to the game: a keyboard-buffer entry, or a key the platform answers
// itself, or nothing.
//
// Entries are those of a PC keyboard: the key's character (0 for none) and its PC scan code.
#pragma once

#include <cstdint>

#include "platform/keyboard_buffer.h"

// One KeyPress event as XLookupString saw it.
struct x_key_press {
  unsigned keycode = 0;       // X keycode; minus 8 it is the Linux evdev code
  unsigned long keysym = 0;   // with the modifiers held applied
  int character = -1;         // the single byte XLookupString gave, or -1
  unsigned state = 0;         // X modifier mask (ShiftMask, ControlMask, Mod1Mask, ...)
};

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

key_action map_key_press(const x_key_press& press);

// The PC scan code of an X keycode, 0 for a key the PC keyboard does not have.
std::uint8_t pc_scan_code(unsigned keycode);
