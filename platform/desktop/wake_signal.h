// A wake-up call between threads: a counter that the waking side bumps and the sleeping side
// sleeps on, with or without an absolute deadline on the monotonic clock.
//
// The sleeper reads `count()` first, then looks at whatever it waits for, then calls `wait` with
// the count it read: a wake-up that comes in between changes the count, so the wait returns at
// once instead of sleeping past it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class wake_signal {
 public:
  std::uint32_t count() const { return count_.load(std::memory_order_acquire); }
  // Any thread but a signal handler (it takes a lock).  Wakes every thread that sleeps on this
  // signal.
  void notify();
  // Sleeps while the count is still `seen`, and at most until `deadline_ns` on CLOCK_MONOTONIC
  // (steady_clock's clock).
  void wait_until(std::uint32_t seen, std::int64_t deadline_ns);
  void wait(std::uint32_t seen);

 private:
  // Held while the count goes up and while a sleeper looks at it, so that no notify falls between
  // a sleeper's look and its sleep.
  std::mutex lock_;
  std::condition_variable changed_;
  // Bumped by every notify (any thread), read by the sleepers and by `count()` without the lock.
  std::atomic<std::uint32_t> count_{0};
};
