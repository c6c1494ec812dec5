#include "platform/desktop/wake_signal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free, "the futex word must be the atomic itself");

namespace {

long futex(const std::atomic<std::uint32_t>& word, int operation, std::uint32_t value, const timespec* deadline) {
  // The kernel only reads the word; the cast drops the const the caller's view put on it.
  auto* address = const_cast<std::atomic<std::uint32_t>*>(&word);
  return syscall(SYS_futex, address, operation | FUTEX_PRIVATE_FLAG, value, deadline, nullptr,
                 FUTEX_BITSET_MATCH_ANY);
}

}  // namespace

void wake_signal::notify() {
  count_.fetch_add(1, std::memory_order_acq_rel);
  futex(count_, FUTEX_WAKE_BITSET, INT_MAX, nullptr);
}

// FUTEX_WAIT_BITSET takes an absolute time on CLOCK_MONOTONIC, so a sleep that is interrupted and
// started again still ends at the same moment.
void wake_signal::wait_until(std::uint32_t seen, std::int64_t deadline_ns) const {
  const timespec deadline{static_cast<time_t>(deadline_ns / 1'000'000'000), static_cast<long>(deadline_ns % 1'000'000'000)};
  futex(count_, FUTEX_WAIT_BITSET, seen, &deadline);
}

void wake_signal::wait(std::uint32_t seen) const { futex(count_, FUTEX_WAIT_BITSET, seen, nullptr); }
