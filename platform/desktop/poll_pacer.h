// The fixed cost of a keyboard poll.
//
// The game's frame loop has no clock: its pace is its 7,500 polls a frame.  Polls that cost
// nothing would run play at thousands of frames a second, so the polls are held to one every
// 2/3 us, which makes a frame last 5 ms on any machine.
// The wait spins on the monotonic clock: a sleep is far too coarse for it.
#pragma once

#include <cstdint>

class poll_pacer {
 public:
  // Used by one thread only (the game thread).
  void wait_turn();

 private:
  // Counted in thirds of a nanosecond, so that 2/3 us is a whole number.
  static constexpr std::int64_t poll_cost_thirds = 2000;
  // Behind the deadline by more than this (50 us), the pacer starts afresh instead of catching up.
  static constexpr std::int64_t catch_up_limit_thirds = 150'000;
  std::int64_t deadline_thirds_ = 0;
};
