#include "platform/desktop/window/key_mapping.h"

#include <X11/X.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/desktop/window/code_page_437.h"

namespace {

constexpr unsigned evdev_offset = 8;  // X keycodes start at 8

// The evdev codes of the ordinary keys (Esc 1 up to F10 68, the keypad up to 83, the extra key
// of ISO keyboards 86) are the PC's own.  The others differ.
struct extended_key {
  unsigned evdev;
  std::uint8_t scan_code;
};
constexpr unsigned last_ordinary_evdev = 86;
constexpr extended_key extended_keys[] = {
    {87, 133},  // F11: the codes the PC BIOS gives for F11 and F12
    {88, 134},  // F12
    {96, 28},   // keypad Enter
    {97, 29},   // right Ctrl
    {98, 53},   // keypad /
    {99, 55},   // Print Screen
    {100, 56},  // right Alt
    {102, 71},  // Home
    {103, 72},  // Up
    {104, 73},  // Page Up
    {105, 75},  // Left
    {106, 77},  // Right
    {107, 79},  // End
    {108, 80},  // Down
    {109, 81},  // Page Down
    {110, 82},  // Insert
    {111, 83},  // Delete
};

bool is_modifier_or_lock(unsigned long keysym) { return IsModifierKey(keysym) || keysym == XK_Scroll_Lock; }

// X gives Delete the character 127; on the PC it is a key without one.
bool has_no_pc_character(unsigned long keysym) { return keysym == XK_Delete || keysym == XK_KP_Delete; }

// The Unicode character beyond ASCII that a keysym stands for: Latin-1's keysyms are its code
// points, and a keysym 0x1000000 + a code point carries it.  0 for any other.
char32_t keysym_code_point(unsigned long keysym) {
  constexpr unsigned long latin_1_start = 0xA0, latin_1_end = 0xFF;
  constexpr unsigned long unicode_keysyms = 0x1000000, unicode_keysyms_end = 0x110FFFF;
  if (keysym >= latin_1_start && keysym <= latin_1_end) return static_cast<char32_t>(keysym);
  if (keysym >= unicode_keysyms + latin_1_start && keysym <= unicode_keysyms_end)
    return static_cast<char32_t>(keysym - unicode_keysyms);
  return 0;
}

// ASCII, control characters too, is code page 437's own; XLookupString gives the rest as Latin-1
// bytes or not at all, so those are taken from the keysym.
std::uint8_t typed_character(const x_key_press& press) {
  constexpr int ascii_end = 0x80;
  if (press.character >= 0 && press.character < ascii_end) return static_cast<std::uint8_t>(press.character);
  const char32_t code_point = keysym_code_point(press.keysym);
  if (code_point == 0) return 0;
  return code_page_437_code(code_point).value_or(0);
}

}  // namespace

std::uint8_t pc_scan_code(unsigned keycode) {
  if (keycode < evdev_offset) return 0;
  const unsigned evdev = keycode - evdev_offset;
  if (evdev <= last_ordinary_evdev) return static_cast<std::uint8_t>(evdev);
  for (const extended_key& key : extended_keys)
    if (key.evdev == evdev) return key.scan_code;
  return 0;
}

key_action map_key_press(const x_key_press& press) {
  const bool ctrl = (press.state & ControlMask) != 0;
  const bool alt = (press.state & Mod1Mask) != 0;
  if (press.keysym == XK_Break || (press.keysym == XK_Pause && ctrl)) return {key_action::close};
  if (press.keysym == XK_Pause) return {key_action::pause};
  if (alt && press.keysym == XK_F4) return {key_action::close};
  if (alt && (press.keysym == XK_Return || press.keysym == XK_KP_Enter)) return {key_action::step_presentation};
  if (is_modifier_or_lock(press.keysym)) return {key_action::nothing};

  const std::uint8_t scan_code = pc_scan_code(press.keycode);
  // Ctrl+letter arrives as its control character already; Alt+letter keeps only its scan code.
  const std::uint8_t character = alt || has_no_pc_character(press.keysym) ? 0 : typed_character(press);
  if (character == 0 && scan_code == 0) return {key_action::nothing};
  return {key_action::store, key_entry{character, scan_code}};
}
