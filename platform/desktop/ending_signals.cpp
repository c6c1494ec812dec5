/*
 * Builds the set of the three ending signals, blocks it in the calling thread so threads created
 * afterwards start with it blocked too, and takes a pending one with sigtimedwait against a
 * steady-clock deadline, so that a wait cut short resumes for only the time left.
 */
#include "platform/desktop/ending_signals.h"

#include <signal.h>

#include <cerrno>

namespace {

sigset_t ending_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, number);
  return set;
}

}  // namespace

void block_ending_signals() {
  const sigset_t set = ending_signal_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::optional<int> wait_for_ending_signal(std::chrono::nanoseconds period) {
  const sigset_t set = ending_signal_set();
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + period;
  // A handled signal that lands on this thread ends the wait early with EINTR: wait out the rest.
  for (auto left = period; left > left.zero(); left = deadline - clock::now()) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    // The remaining time is split into whole seconds and leftover nanoseconds, as timespec needs:
    // 1.5 s left gives {1, 500000000}.
    const timespec timeout{static_cast<time_t>(seconds.count()), static_cast<long>((left - seconds).count())};
    const int taken = sigtimedwait(&set, nullptr, &timeout);
    if (taken > 0) return taken;
    // A timeout ends the wait with EAGAIN, which falls out here as no signal.
    if (errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}
