// The program's window on a display, found the way a user's tools find it: by its title.
#pragma once

#include <chrono>
#include <string>

// The id of the visible window titled "Untitled" on `display`; empty when there is none.
std::string untitled_window(const std::string& display);
// The same, looked for again every 50 ms until it shows or `limit` has passed.
std::string wait_for_untitled_window(const std::string& display, std::chrono::milliseconds limit);
