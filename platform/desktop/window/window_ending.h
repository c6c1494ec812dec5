// Every ending that the window part meets goes through here: the display lost, the window
// destroyed, an error of freeglut's, a key thread that could not start.  The first says its line
// on standard error and asks for the ending with its status; any that comes after it says nothing
// and leaves the status as the first gave it.
//
// Everything here is async-signal-safe (write(2), pause(2), _exit(2) and lock-free atomics), so
// that a signal handler may end the program through it.
#pragma once

#include <string_view>

class desktop_platform;

// From here on an ending goes through the main-loop thread, like a close, so that the audio
// device is closed by that thread alone.  Before it nothing is open that an ending would need to
// close, and an ending ends the process at once.  Once, when the program's threads run.
void end_through(desktop_platform& platform);

// True once a close has been asked for: whatever the window part meets after it is part of that
// close.
bool close_asked();

// Says `line` (a whole line with its '\n'; empty when the cause has been told already) unless an
// ending has spoken before, and asks for the ending with `status`.
void end_program(std::string_view line, int status);

// The same, and the calling thread waits for the process to end: for a thread that cannot go on,
// such as one in a handler of Xlib's or freeglut's that must not return.
[[noreturn]] void end_program_and_park(std::string_view line, int status);
