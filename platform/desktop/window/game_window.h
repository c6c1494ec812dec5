// The window: created on the program's first thread, which then runs freeglut's event loop for
// good as the window thread.
#pragma once

class desktop_platform;
class x_key_reader;

// Creates the 640 x 400 window titled "Untitled" and runs the event loop.  Never returns: the
// process ends from the main-loop thread.
[[noreturn]] void run_game_window(desktop_platform& platform, x_key_reader& keys, char* program_name);
