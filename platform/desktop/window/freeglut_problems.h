// freeglut's errors and warnings, which it would print in its own words (and after an error end
// the process with exit() on the window thread, under the threads still playing).
#pragma once

class desktop_platform;

// From here on: with the X server gone, whatever freeglut says is the lost display's one line
// and ending.  Otherwise a warning is one line on standard error, "molderholt: freeglut: ...", and
// play goes on; an error is that line and ends the program with status 1 from the main-loop
// thread.  Before glutInit, on the window thread.
void report_freeglut_problems(desktop_platform& platform);
