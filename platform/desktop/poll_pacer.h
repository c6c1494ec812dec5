// The schedule of the keyboard polls.
//
// The game's frame loop has no clock: its pace is its 7,500 polls a frame.  Polls that cost
// nothing would run play at thousands of frames a second, so the desktop holds them to one every
// 2/3 us of a running schedule, which makes a frame last 5 ms on any machine.  The schedule runs
// on from frame to frame: time that a preemption, a sound decode or a slow frame takes is made up
// by the polls after it, which then come at once.  Only a gap far longer than a frame (Pause, a
// stopped process, a suspended machine) starts the schedule afresh.
//
// The pacer only keeps the schedule and the clock; whoever polls decides how to wait for a poll
// whose time lies ahead (the desktop sleeps until the frame's last poll or the next key).
// Times are counted in thirds of a nanosecond on the monotonic clock, so that 2/3 us is a whole
// number.  Used by one thread only (the game thread).
#pragma once

#include <cstdint>

using poll_time = std::int64_t;  // thirds of a nanosecond on CLOCK_MONOTONIC

// Now on the pacer's clock: any thread may read it, to stamp a key with its arrival.
poll_time poll_clock_now();
// Wake-up times of the calling thread's sleeps are kept to within a nanosecond, not the default
// 50 us, so that a sleep until a poll's time ends at that time.
void keep_timers_tight();

class poll_pacer {
 public:
  using clock = poll_time (*)();
  explicit poll_pacer(clock read = poll_clock_now) : clock_(read) {}

  static constexpr int polls_per_frame = 7500;
  static constexpr poll_time poll_period = 2000;  // 2/3 us
  // Behind the schedule by more than this (50 ms), the pacer starts afresh instead of catching up.
  static constexpr poll_time restart_gap = 150'000'000;

  // The next poll's place in the schedule.  Every frame makes polls_per_frame of them, so the
  // count of polls alone says where a frame ends.  Inline, like `reached`: both run 1.5 million
  // times a second.
  poll_time next_poll() {
    if (scheduled_ == 0) start_afresh();
    scheduled_ += poll_period;
    polls_in_frame_ = polls_in_frame_ == polls_per_frame ? 1 : polls_in_frame_ + 1;
    // Judged on the latest clock reading, which may be a few polls old: a long gap is then seen
    // one poll late, and that poll simply comes at once.
    if (clock_seen_ - scheduled_ > restart_gap) {
      scheduled_ = clock_seen_;
      ++restarts_;
    }
    return scheduled_;
  }
  // Whether the schedule has reached `time`.  A frame's polls mostly fall before the latest
  // reading (those that catch up) or far after it (the one that sleeps), so the clock is read
  // only when the latest reading has not reached it: a few times a frame, not 7,500.
  bool reached(poll_time time) { return time <= clock_seen_ || read_clock(time); }
  // When the current frame's last poll is due, in nanoseconds on CLOCK_MONOTONIC.
  std::int64_t frame_end_ns() const;
  // How often the schedule has started afresh after a long gap.
  int restarts() const { return restarts_; }

 private:
  void start_afresh();
  bool read_clock(poll_time time);

  clock clock_;
  poll_time scheduled_ = 0;  // the latest poll's time; 0 before the first, which starts afresh
  poll_time clock_seen_ = 0;  // the latest clock reading
  int restarts_ = 0;
  int polls_in_frame_ = 0;  // the latest poll's place in its frame, 1 to polls_per_frame
};
