// SIGTERM, SIGINT and SIGHUP end the program as a close does: taken by the main-loop thread,
// which ends the game thread, closes the audio device and exits with 128 + the signal's number.
//
// The signals are blocked in every thread once the X display is open, before any thread (the
// audio library's mixer among them) is created, so that none of them is killed or interrupted by
// one; they wait, pending, until the main-loop thread takes them.
#pragma once

#include <chrono>
#include <optional>

// Called on the program's first thread before any other thread starts and before the sound
// output opens.
void block_ending_signals();

// Sleeps for `period`, or until one of the signals comes; gives its number then.  On the
// main-loop thread, as its sleep between passes.
std::optional<int> wait_for_ending_signal(std::chrono::nanoseconds period);

// The exit status of an ending by `signal_number`, as a shell gives for a death by it.
constexpr int exit_status_for_signal(int signal_number) { return 128 + signal_number; }
