// What one X key press means to the game: a keyboard-buffer entry, or a key the platform answers
// itself, or nothing.
//
// Entries are those of a PC keyboard: the key's character as a code of code page 437 (0 for none,
// and for a character the code page lacks) and its PC scan code.
#pragma once

#include <cstdint>

#include "platform/desktop/key_action.h"

// One KeyPress event as XLookupString saw it.
struct x_key_press {
  unsigned keycode = 0;       // X keycode; minus 8 it is the Linux evdev code
  unsigned long keysym = 0;   // with the modifiers held applied
  int character = -1;         // the single byte XLookupString gave (a Latin-1 code), or -1
  unsigned state = 0;         // X modifier mask (ShiftMask, ControlMask, Mod1Mask, ...)
};

key_action map_key_press(const x_key_press& press);

// The PC scan code of an X keycode, 0 for a key the PC keyboard does not have.
std::uint8_t pc_scan_code(unsigned keycode);
