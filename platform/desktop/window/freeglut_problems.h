// freeglut's errors and warnings, which it would print in its own words (and after an error end
// the process with exit() on the window thread, under the threads still playing).
#pragma once

#include <cstdarg>

// From here on: with the X server gone, whatever freeglut says is the lost display's one line
// and ending.  Otherwise a warning is one line on standard error, "molderholt: freeglut: ...", and
// play goes on at once; an error is that line and ends the program with status 1 from the
// main-loop thread.  Before glutInit, on the window thread.
void report_freeglut_problems();

// What freeglut is given to call, on the window thread; a warning returns, an error never does.
void on_freeglut_warning(const char* format, va_list arguments);
[[noreturn]] void on_freeglut_error(const char* format, va_list arguments);
