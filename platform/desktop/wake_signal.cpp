/*
 * notify raises the count under the mutex and wakes all sleepers after releasing it. Both waits
 * test the count under that same mutex, so a notify between a sleeper's test and its sleep is not
 * lost.
 */
#include "platform/desktop/wake_signal.h"

#include <chrono>

void wake_signal::notify() {
  {
    const std::lock_guard hold(lock_);
    count_.fetch_add(1, std::memory_order_acq_rel);
  }
  changed_.notify_all();
}

void wake_signal::wait_until(std::uint32_t seen, std::int64_t deadline_ns) {
  // The nanoseconds count from steady_clock's epoch, so the deadline is absolute on that clock.
  const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(deadline_ns)};
  std::unique_lock hold(lock_);
  changed_.wait_until(hold, deadline, [&] { return count() != seen; });
}

void wake_signal::wait(std::uint32_t seen) {
  std::unique_lock hold(lock_);
  changed_.wait(hold, [&] { return count() != seen; });
}
