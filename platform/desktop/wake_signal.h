// A wake-up call between threads: a counter that the waking side bumps and the sleeping side
// sleeps on, through a Linux futex, with or without an absolute deadline on the monotonic clock.
//
// The sleeper reads `count()` first, then looks at whatever it waits for, then calls `wait` with
// the count it read: a wake-up that comes in between changes the count, so the wait returns at
// once instead of sleeping past it.
#pragma once

#include <atomic>
#include <cstdint>

class wake_signal {
 public:
  std::uint32_t count() const { return count_.load(std::memory_order_acquire); }
  // Any thread.  Wakes every thread that sleeps on this signal.
  void notify();
  // Sleeps while the count is still `seen`, and at most until `deadline_ns` on CLOCK_MONOTONIC.
  // It may also return early for no reason: callers look again and decide.
  void wait_until(std::uint32_t seen, std::int64_t deadline_ns) const;
  void wait(std::uint32_t seen) const;

 private:
  // Bumped by every notify (any thread), read by the sleepers; the futex word itself.
  std::atomic<std::uint32_t> count_{0};
};
