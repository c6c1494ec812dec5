// X key presses, as XLookupString reports them on the usual US keymap, and what each one means.
#include "platform/desktop/window/key_mapping.h"

// Before X's headers, whose None macro it would not survive.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {

struct key_case {
  const char* name;
  x_key_press press;
  key_action::kind_type kind;
  int character;  // for stored keys
  int scan_code;
};

constexpr auto store = key_action::store;
constexpr auto nothing = key_action::nothing;

const key_case key_cases[] = {
    // Character keys: their character and their scan code.
    {"a", {38, XK_a, 'a', 0}, store, 'a', 30},
    {"shift+a", {38, XK_A, 'A', ShiftMask}, store, 'A', 30},
    {"j", {44, XK_j, 'j', 0}, store, 'j', 36},
    {"w", {25, XK_w, 'w', 0}, store, 'w', 17},
    {"space", {65, XK_space, ' ', 0}, store, ' ', 57},
    {"Escape", {9, XK_Escape, 27, 0}, store, 27, 1},
    {"Return", {36, XK_Return, 13, 0}, store, 13, 28},
    {"BackSpace", {22, XK_BackSpace, 8, 0}, store, 8, 14},
    {"keypad Enter", {104, XK_KP_Enter, 13, 0}, store, 13, 28},
    // Ctrl+letter gives its control character, Alt+letter no character at all.
    {"ctrl+a", {38, XK_a, 1, ControlMask}, store, 1, 30},
    {"ctrl+j", {44, XK_j, 10, ControlMask}, store, 10, 36},
    {"alt+a", {38, XK_a, 'a', Mod1Mask}, store, 0, 30},
    // Letters beyond ASCII, as keys of European keymaps give them: the character is code page
    // 437's code, not the Latin-1 byte XLookupString gives; one the code page lacks is none.
    {"eacute", {11, XK_eacute, 0xE9, 0}, store, 0x82, 3},
    {"udiaeresis", {34, XK_udiaeresis, 0xFC, 0}, store, 0x81, 26},
    {"adiaeresis", {48, XK_adiaeresis, 0xE4, 0}, store, 0x84, 40},
    {"shift+Adiaeresis", {48, XK_Adiaeresis, 0xC4, ShiftMask}, store, 0x8E, 40},
    {"sterling", {12, XK_sterling, 0xA3, ShiftMask}, store, 0x9C, 4},
    {"Agrave, not in the code page", {51, XK_Agrave, 0xC0, ShiftMask}, store, 0, 43},
    {"EuroSign, not in the code page", {26, XK_EuroSign, -1, Mod5Mask}, store, 0, 18},
    {"a Unicode keysym: pi", {33, 0x10003C0, -1, 0}, store, 0xE3, 25},
    {"a Unicode keysym not in the code page", {33, 0x1000416, -1, 0}, store, 0, 25},
    {"alt+eacute", {11, XK_eacute, 0xE9, Mod1Mask}, store, 0, 3},
    // Keys without a character: their extended codes differ from the evdev codes.
    {"Up", {111, XK_Up, -1, 0}, store, 0, 72},
    {"Left", {113, XK_Left, -1, 0}, store, 0, 75},
    {"Right", {114, XK_Right, -1, 0}, store, 0, 77},
    {"Down", {116, XK_Down, -1, 0}, store, 0, 80},
    {"Home", {110, XK_Home, -1, 0}, store, 0, 71},
    {"End", {115, XK_End, -1, 0}, store, 0, 79},
    {"Prior", {112, XK_Prior, -1, 0}, store, 0, 73},
    {"Next", {117, XK_Next, -1, 0}, store, 0, 81},
    {"Insert", {118, XK_Insert, -1, 0}, store, 0, 82},
    {"Delete gives no character 127", {119, XK_Delete, 127, 0}, store, 0, 83},
    {"keypad Delete", {91, XK_KP_Delete, 127, 0}, store, 0, 83},
    {"keypad Home without Num Lock", {79, XK_KP_Home, -1, 0}, store, 0, 71},
    {"F1", {67, XK_F1, -1, 0}, store, 0, 59},
    {"F4", {70, XK_F4, -1, 0}, store, 0, 62},
    {"F10", {76, XK_F10, -1, 0}, store, 0, 68},
    {"F11", {95, XK_F11, -1, 0}, store, 0, 133},
    {"F12", {96, XK_F12, -1, 0}, store, 0, 134},
    // Modifiers and lock keys alone give no entry.
    {"Shift_L", {50, XK_Shift_L, -1, 0}, nothing, 0, 0},
    {"Shift_R", {62, XK_Shift_R, -1, 0}, nothing, 0, 0},
    {"Control_L", {37, XK_Control_L, -1, 0}, nothing, 0, 0},
    {"Alt_L", {64, XK_Alt_L, -1, 0}, nothing, 0, 0},
    {"Super_L", {133, XK_Super_L, -1, 0}, nothing, 0, 0},
    {"Caps_Lock", {66, XK_Caps_Lock, -1, 0}, nothing, 0, 0},
    {"Num_Lock", {77, XK_Num_Lock, -1, 0}, nothing, 0, 0},
    {"Scroll_Lock", {78, XK_Scroll_Lock, -1, 0}, nothing, 0, 0},
    {"a key unknown to the PC", {180, XF86XK_HomePage, -1, 0}, nothing, 0, 0},
    // Keys the platform answers itself.
    {"Pause", {127, XK_Pause, -1, 0}, key_action::pause, 0, 0},
    {"alt+Pause", {127, XK_Pause, -1, Mod1Mask}, key_action::pause, 0, 0},
    {"ctrl+Pause as Break", {127, XK_Break, -1, ControlMask}, key_action::close, 0, 0},
    {"ctrl+Pause on a keymap without Break", {127, XK_Pause, -1, ControlMask}, key_action::close, 0, 0},
    {"alt+F4", {70, XK_F4, -1, Mod1Mask}, key_action::close, 0, 0},
    {"alt+Return", {36, XK_Return, 13, Mod1Mask}, key_action::step_presentation, 0, 0},
    {"alt+keypad Enter", {104, XK_KP_Enter, 13, Mod1Mask}, key_action::step_presentation, 0, 0},
};

TEST(key_mapping, maps_each_key_press_to_its_entry_or_action) {
  for (const key_case& c : key_cases) {
    SCOPED_TRACE(c.name);
    const key_action action = map_key_press(c.press);
    EXPECT_EQ(action.kind, c.kind);
    if (c.kind != store) continue;
    EXPECT_EQ(action.entry.character, c.character);
    EXPECT_EQ(action.entry.scan_code, c.scan_code);
  }
}

TEST(key_mapping, ordinary_keycodes_give_their_evdev_code_and_others_none) {
  EXPECT_EQ(pc_scan_code(8 + 1), 1);    // Escape
  EXPECT_EQ(pc_scan_code(8 + 83), 83);  // keypad .
  EXPECT_EQ(pc_scan_code(8 + 86), 86);  // the extra key of ISO keyboards
  EXPECT_EQ(pc_scan_code(8 + 119), 0);  // Pause has no code of its own here
  EXPECT_EQ(pc_scan_code(0), 0);
  EXPECT_EQ(pc_scan_code(255), 0);
}

}  // namespace
