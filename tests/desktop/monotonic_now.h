// CLOCK_MONOTONIC read directly, in nanoseconds: the clock the game thread's sleeps keep to.
#pragma once

#include <time.h>

#include <cstdint>

inline std::int64_t monotonic_now_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
