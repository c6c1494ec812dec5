/*
 * Keeps a timer counted from a base taken once at start, and rolls numbers from a 24-bit linear
 * congruential state. Each roll reads the timer and folds the high 32 bits of its double into
 * state bits 8 to 23, keeping the low 8. It then steps the generator and scales the result to 0 to
 * n - 1.
 */
#include "game/random_rolls.h"

#include <bit>
#include <cmath>

#include "platform/platform.h"

namespace {

constexpr std::uint32_t multiplier = 0xFD43FD;
constexpr std::uint32_t increment = 0xC39EC3;
constexpr std::uint32_t state_mask = 0xFFFFFF;
constexpr std::uint32_t reseed_mask = 0xFFFF00;
constexpr std::uint32_t kept_mask = 0xFF;
constexpr double state_scale = 16777216.0;
constexpr std::uint32_t ms_per_day = 86'400'000;
constexpr double ms_per_second = 1000.0;
constexpr double timer_steps_per_second = 18.2;

}  // namespace

void set_timer_base(platform& p) {
  const std::int64_t first = p.calendar_time();
  std::int64_t second = 0;
  if (first != -1) {
    second = first;
    while (second == first) second = p.calendar_time();
  }
  p.timer.clock_base = p.elapsed_ms();
  local_time_of_day time;
  p.timer.day_ms_base =
      p.to_local_time(second, time)
          ? static_cast<std::uint32_t>((time.hour * 3600 + time.minute * 60 + time.second) * 1000)
          : 0;
}

float read_timer(platform& p) {
  const std::uint32_t ms = (p.elapsed_ms() - p.timer.clock_base + p.timer.day_ms_base) % ms_per_day;
  const double seconds = ms / ms_per_second;
  // For example, 1000 ms gives 18.2 steps, which round to 18 and read back as about 0.989 s.
  const double steps = std::nearbyint(seconds * timer_steps_per_second);  // halves to even
  return static_cast<float>(steps / timer_steps_per_second);
}

void seed_random(std::uint32_t& random_state, double x) {
  const auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x) >> 32);
  const std::uint32_t folded = high ^ (high >> 16);
  random_state = ((folded << 8) & reseed_mask) | (random_state & kept_mask);
}

float next_random(std::uint32_t& random_state) {
  random_state = (random_state * multiplier + increment) & state_mask;
  return static_cast<float>(random_state / state_scale);
}

float random_roll(float n, std::uint32_t& random_state, platform& p) {
  seed_random(random_state, static_cast<double>(read_timer(p)));
  const float u = next_random(random_state);
  return static_cast<float>(std::floor(static_cast<double>(u) * static_cast<double>(n)));
}
