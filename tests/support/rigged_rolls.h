// Rolls made to order: the time of day that each of the game's random rolls sees, chosen so that a
// game run whole through `run_game` gets the bugs, and the draws, a test asks for.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <tuple>

#include "platform/headless/headless_platform.h"

// The drawn states (0 to 2^24 - 1) that make `random_roll(n)` give `value`.
struct state_range {
  std::uint32_t low, high;  // both included
};
state_range states_rolling(std::uint32_t n, std::uint32_t value);

// The generator's low byte before the game's roll number `roll` (counted from 0): it starts at 0
// and every roll draws once.
std::uint8_t low_byte_before_roll(int roll);

// A time of day, in milliseconds since midnight, whose timer reading re-seeds a state with this
// low byte so that the draw lies in `drawn`; none when no reading of the day does.
std::optional<std::uint32_t> time_drawing(std::uint8_t low_byte, state_range drawn);

// Takes over the platform's clock for every roll of the game (its timer base cleared).  A roll that
// no order is waiting for sees a time of day at which no spawn roll comes to 0, so nothing spawns
// but what is ordered.  Orders are met one roll each, in the order given.  Must outlive the run.
class rigged_rolls {
 public:
  explicit rigged_rolls(headless_platform& p);

  // The first spawn roll made in frame `frame` or later spawns; the placing that follows gives
  // `kind`, `side` (1 to 4, at its first roll) and `offset`.  The slot is whichever rolls then.
  void spawn_at(int frame, float kind, float side, float offset);
  // The game's roll number `roll` (counted from 0) draws a state within `drawn`.
  void draw_at_roll(int roll, state_range drawn);

  std::size_t orders_left() const { return orders_.size(); }

 private:
  struct order {
    int frame;
    int roll;
    state_range drawn;
  };
  void answer(headless_platform& p, int roll);
  std::uint32_t time_for(std::uint8_t low_byte, state_range drawn);

  std::deque<order> orders_;
  std::map<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t>, std::uint32_t> times_;
};
