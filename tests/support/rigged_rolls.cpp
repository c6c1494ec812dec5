/*
 * Steers the game's random rolls through the time of day. The platform's clock-read hook calls
 * `answer` before each roll. It sets the elapsed time either to a quiet second or to a time whose
 * reading reseeds the generator so that the draw lands in the front order's state range. Orders
 * wait in a queue and are met front first, one per roll. Times found by the day-long search are
 * cached per low byte and range.
 */
#include "tests/support/rigged_rolls.h"

#include <stdexcept>
#include <string>

#include "game/random_rolls.h"
#include "tests/support/rules_fixtures.h"

namespace {

constexpr std::uint64_t state_count = 1u << 24;
// At 5000/91 ms a step, this many steps make exactly 86,400,000 ms, one day.
constexpr std::uint32_t steps_in_a_day = 1'572'480;
// One second past midnight: no low byte makes a spawn roll of 0 at its reading.
constexpr std::uint32_t quiet_ms = 1000;

float reading_at(std::uint32_t ms) {
  static headless_platform clock;  // a whole platform is too dear to build for every reading
  set_time_of_day(clock, ms);
  return read_timer(clock);
}

}  // namespace

state_range states_rolling(std::uint32_t n, std::uint32_t value) {
  // first_of(v) is the smallest state s with s * n / 2^24 at least v. For n = 5 and v = 1 that is
  // (16777216 + 4) / 5 = 3355444, so value 0 covers states 0 to 3355443.
  const auto first_of = [n](std::uint64_t v) { return static_cast<std::uint32_t>((v * state_count + n - 1) / n); };
  return {first_of(value), first_of(value + 1) - 1};
}

std::uint8_t low_byte_before_roll(int roll) { return low_byte_after(0, roll % 256); }

std::optional<std::uint32_t> time_drawing(std::uint8_t low_byte, state_range drawn) {
  for (std::uint32_t step = 0; step <= steps_in_a_day; ++step) {
    // Near the middle of the step: a step spans 54 or 55 ms.
    const auto ms = static_cast<std::uint32_t>((std::uint64_t{step} * 5000 + 45) / 91);
    // Adding 45, about half of 91, rounds the step's time to the nearest millisecond.
    std::uint32_t state = low_byte;
    seed_random(state, reading_at(ms));
    next_random(state);
    if (state >= drawn.low && state <= drawn.high) return ms;
  }
  return std::nullopt;
}

rigged_rolls::rigged_rolls(headless_platform& p) {
  // The constructor refuses a fallback time that could spawn, since every unordered roll would
  // then risk a spawn.
  if (spawning_low_byte(reading_at(quiet_ms))) throw std::logic_error("the quiet time of day spawns bugs");
  p.timer = {};
  p.on_clock_read = [this](headless_platform& platform, int roll) { answer(platform, roll); };
}

void rigged_rolls::spawn_at(int frame, float kind, float side, float offset) {
  const auto rolled = [frame](std::uint32_t n, float value) {
    return order{frame, 0, states_rolling(n, static_cast<std::uint32_t>(value))};
  };
  // A spawn is four rolls in a row: the 1-in-500 roll, which must give 0, then kind and side out
  // of 5, then the offset out of 271 for sides 1 and 2 or 171 for sides 3 and 4. Their roll number
  // 0 lets the later three match the very next rolls.
  orders_.push_back(rolled(500, 0));
  orders_.push_back(rolled(5, kind));
  orders_.push_back(rolled(5, side));
  orders_.push_back(rolled(side <= 2 ? 271 : 171, offset));
}

void rigged_rolls::draw_at_roll(int roll, state_range drawn) { orders_.push_back({0, roll, drawn}); }

void rigged_rolls::answer(headless_platform& p, int roll) {
  const std::uint8_t low_byte = low_byte_before_roll(roll);
  // An order waits until its frame has been presented and its roll number is reached; meanwhile
  // each roll gets the quiet time.
  if (orders_.empty() || orders_.front().frame > p.frames_presented() || orders_.front().roll > roll) {
    p.set_elapsed_ms(quiet_ms);
    return;
  }
  p.set_elapsed_ms(time_for(low_byte, orders_.front().drawn));
  orders_.pop_front();
}

std::uint32_t rigged_rolls::time_for(std::uint8_t low_byte, state_range drawn) {
  const auto key = std::make_tuple(low_byte, drawn.low, drawn.high);
  if (const auto known = times_.find(key); known != times_.end()) return known->second;
  const std::optional<std::uint32_t> ms = time_drawing(low_byte, drawn);
  if (!ms) throw std::logic_error("no time of day draws " + std::to_string(drawn.low) + " to " +
                                  std::to_string(drawn.high) + " at low byte " + std::to_string(low_byte));
  times_.emplace(key, *ms);
  return *ms;
}
