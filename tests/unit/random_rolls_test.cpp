// The timer and the generator, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "game/random_rolls.h"
#include "tests/support/rules_fixtures.h"

namespace {

// Records which calendar seconds the timer's base asked the local time of.
class calendar_probe : public headless_platform {
 public:
  std::vector<std::int64_t> asked;
  bool to_local_time(std::int64_t calendar_second, local_time_of_day& out) override {
    asked.push_back(calendar_second);
    return headless_platform::to_local_time(calendar_second, out);
  }
};

float reading_at(std::uint32_t ms) {
  headless_platform p;
  set_time_of_day(p, ms);
  return read_timer(p);
}

}  // namespace

TEST(random_rolls, worked_rolls) {
  struct roll_case {
    const char* name;
    std::uint32_t ms;
    std::uint8_t low_byte;
    float n;
    std::uint32_t state_drawn;
    float roll;
  };
  const std::vector<roll_case> cases{
      {"the first roll at 5.0", 5000, 0, 500, 5'464'771, 162},
      {"reading 0, low byte 0", 0, 0, 500, 12'820'163, 382},
      {"reading 0 to its step's last millisecond", 27, 0, 500, 12'820'163, 382},
      {"low byte 124 at 5.0 spawns", 4973, 124, 500, 20'815, 0},
      {"low byte 165 at 0 spawns", 0, 165, 500, 28'884, 0},
      // 12,448,694 x 500 lies just below 371 x 2^24: a single-precision product would round up.
      {"a product just below a whole number", 14'808, 175, 500, 12'448'694, 370},
  };
  for (const roll_case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_platform p;
    set_time_of_day(p, c.ms);
    std::uint32_t state = with_low_byte(initial_random_state, c.low_byte);
    EXPECT_EQ(random_roll(c.n, state, p), c.roll);
    EXPECT_EQ(state, c.state_drawn);
  }
}

TEST(random_rolls, the_first_roll_of_the_program_step_by_step) {
  EXPECT_EQ(game_state{}.random_state, 327'680u);
  std::uint32_t state = game_state{}.random_state;
  seed_random(state, 5.0);
  EXPECT_EQ(state, 4'199'424u);
  EXPECT_EQ(static_cast<double>(next_random(state)), 0.3257257342338562);
  EXPECT_EQ(state, 5'464'771u);
}

TEST(random_rolls, readings_by_milliseconds_since_midnight) {
  struct reading_case {
    std::uint32_t ms;
    double reading;
  };
  const std::vector<reading_case> cases{
      {0, 0},
      {27, 0},
      {28, 0.05494505539536476},
      {2'500, 2.527472496032715},  // 45.5 steps, the tie to the even 46
      {7'500, 7.472527503967285},  // 136.5 steps, the tie to the even 136
      {4'973, 5.0},
      {5'027, 5.0},
      {86'399'972, static_cast<float>(1'572'479 / 18.2)},
      {86'399'973, 86'400},
      {86'399'999, 86'400},
      {86'400'000, 0},  // midnight again
  };
  for (const reading_case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(static_cast<double>(reading_at(c.ms)), c.reading);
  }
}

TEST(random_rolls, the_day_wraps_after_the_base_and_the_clock_wraps_at_32_bits) {
  struct base_case {
    timer_base base;
    std::uint32_t clock;
    float reading;
  };
  const std::vector<base_case> cases{
      {{1'000, 36'000'000}, 6'000, 36'005},
      {{1'000, 86'399'000}, 2'000, 0},
      {{4'294'967'000u, 0}, 704, static_cast<float>(18 / 18.2)},  // 1,000 ms after the base
  };
  for (const base_case& c : cases) {
    headless_platform p;
    p.timer = c.base;
    p.set_elapsed_ms(c.clock);
    EXPECT_EQ(read_timer(p), c.reading);
  }
}

TEST(random_rolls, a_reseed_keeps_the_low_byte_and_folds_the_upper_half_of_the_double) {
  // h, the upper half of the reading as a double, and the upper 16 state bits it gives,
  // (h AND 0xFFFF) XOR (h >> 16):
  //   0      = 0                      h = 0x00000000   0x0000
  //   5      = 1.25 x 2^2             h = 0x40140000   0x0000 ^ 0x4014 = 0x4014 (16,404)
  //   45,000 = 1.373291015625 x 2^15  h = 0x40E5F900   0xF900 ^ 0x40E5 = 0xB9E5
  //   86,400 = 1.318359375 x 2^16     h = 0x40F51800   0x1800 ^ 0x40F5 = 0x58F5
  // The exponent 2^k is 1023 + k in the double's 11 bits, 0x401, 0x40E and 0x40F; the fraction's
  // top 20 bits follow it: 0.25 = 0x40000 / 2^20, 0.373291015625 = 0x5F900 / 2^20 and
  // 0.318359375 = 0x51800 / 2^20.
  const std::uint32_t states[] = {0x000000, 0x050000, 0xFFFFFF, 0x123456};
  struct fold_case {
    float reading;
    std::uint32_t seeded[std::size(states)];
  };
  const fold_case cases[] = {
      {0, {0x000000, 0x000000, 0x0000FF, 0x000056}},
      {5, {0x401400, 0x401400, 0x4014FF, 0x401456}},
      {45'000, {0xB9E500, 0xB9E500, 0xB9E5FF, 0xB9E556}},
      {86'400, {0x58F500, 0x58F500, 0x58F5FF, 0x58F556}},
  };
  for (const fold_case& c : cases)
    for (std::size_t i = 0; i < std::size(states); ++i) {
      std::uint32_t state = states[i];
      seed_random(state, c.reading);
      EXPECT_EQ(state, c.seeded[i]) << std::hex << "state 0x" << states[i] << std::dec << ", reading " << c.reading;
    }
}

TEST(random_rolls, the_lowest_three_bits_of_a_reading_never_reach_the_state) {
  const auto reseed = [](float reading) {
    std::uint32_t state = 0;
    seed_random(state, reading);
    return state;
  };
  const std::uint32_t five = std::bit_cast<std::uint32_t>(5.0f);
  for (std::uint32_t ulps = 1; ulps < 8; ++ulps) EXPECT_EQ(reseed(std::bit_cast<float>(five + ulps)), reseed(5.0f));
  EXPECT_NE(reseed(std::bit_cast<float>(five + 8)), reseed(5.0f));
}

TEST(random_rolls, no_low_byte_spawns_at_the_reading_45000) {
  headless_platform p;
  set_time_of_day(p, 45'000'000);
  ASSERT_EQ(read_timer(p), 45'000);
  for (int low = 0; low < 256; ++low) {
    std::uint32_t state = with_low_byte(0, static_cast<std::uint8_t>(low));
    EXPECT_NE(random_roll(500, state, p), 0) << "low byte " << low;
  }
}

TEST(random_rolls, at_most_one_low_byte_spawns_for_any_upper_half) {
  // The pacing of the spawns rests on these counts.
  std::vector<int> spawning(65'536, 0);
  for (std::uint32_t upper = 0; upper < 65'536; ++upper) {
    for (std::uint32_t low = 0; low < 256; ++low) {
      std::uint32_t state = upper << 8 | low;
      if (next_random(state) * 500.0 < 1.0) ++spawning[upper];
    }
  }
  int none = 0, one = 0;
  for (const int count : spawning) {
    none += count == 0;
    one += count == 1;
  }
  EXPECT_EQ(one, 33'555);
  EXPECT_EQ(none, 31'981);

  int quiet_readings = 0;
  for (int step = 0; step <= 1'572'480; ++step) {
    std::uint32_t state = 0;
    seed_random(state, static_cast<float>(step / 18.2));
    quiet_readings += spawning[state >> 8] == 0;
  }
  EXPECT_EQ(quiet_readings, 767'913);
}

TEST(random_rolls, the_low_byte_runs_one_cycle_of_256_draws_whatever_the_timer_did) {
  std::uint32_t state = initial_random_state;
  std::vector<std::uint32_t> lows;
  for (int draw = 1; draw <= 256; ++draw) {
    seed_random(state, draw * 0.37);
    next_random(state);
    lows.push_back(state & 0xFF);
  }
  EXPECT_EQ(std::vector<std::uint32_t>(lows.begin(), lows.begin() + 7),
            (std::vector<std::uint32_t>{195, 122, 85, 196, 119, 94, 169}));
  EXPECT_EQ(std::count(lows.begin(), lows.end(), 0u), 1);
  EXPECT_EQ(lows.back(), 0u);
}

TEST(set_timer_base, waits_for_the_next_calendar_second_and_counts_from_its_time_of_day) {
  headless_platform p;
  p.calendar_start = 10 * 3600 - 1;  // 09:59:59 until the clock passes a whole second
  p.set_elapsed_ms(400);
  set_timer_base(p);
  // Each calendar reading of the headless clock takes a millisecond: the new second came at 1,000.
  EXPECT_EQ(p.timer.clock_base, 1'000u);
  EXPECT_EQ(p.timer.day_ms_base, 36'000'000u);
  EXPECT_EQ(read_timer(p), 36'000);
  p.advance_ms(5'000);
  EXPECT_EQ(read_timer(p), 36'005);
}

TEST(set_timer_base, without_a_calendar_it_does_not_wait_and_takes_the_time_of_day_of_second_0) {
  calendar_probe p;
  p.no_calendar = true;
  p.set_elapsed_ms(400);
  set_timer_base(p);
  EXPECT_EQ(p.timer.clock_base, 400u);
  EXPECT_EQ(p.asked, std::vector<std::int64_t>{0});
  EXPECT_EQ(p.timer.day_ms_base, 0u);
}

TEST(set_timer_base, a_local_time_that_cannot_be_converted_counts_from_midnight) {
  headless_platform p;
  p.calendar_start = 10 * 3600;
  p.local_time_fails = true;
  p.set_elapsed_ms(400);
  set_timer_base(p);
  EXPECT_EQ(p.timer.clock_base, 1'000u);
  EXPECT_EQ(p.timer.day_ms_base, 0u);
}
