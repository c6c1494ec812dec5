/*
 * Runs the game against a scripted, virtual platform. `press_at` keeps keys in `script_`, sorted
 * by frame and then poll. `read_key` hands over the ones that are due, while `wait_for_key` and
 * line input take the next one whatever its schedule. `present_frame` moves the frame count and
 * virtual clock forward. Each run ending throws `game_thread_end` through `end_run`, which
 * `run_headless` catches.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>

#include "game/frame_steps.h"

void headless_platform::press_at(int frame, int poll, key_entry entry) {
  const scripted_key key{frame, poll, entry};
  // The search starts at `next_script_`, so a key scripted late never lands before keys already
  // handed over. upper_bound puts a key after those with the same frame and poll, which keeps
  // insertion order.
  const auto later = std::upper_bound(script_.begin() + static_cast<std::ptrdiff_t>(next_script_), script_.end(), key,
                                      [](const scripted_key& a, const scripted_key& b) {
                                        return a.frame != b.frame ? a.frame < b.frame : a.poll < b.poll;
                                      });
  script_.insert(later, key);
}

void headless_platform::press_at(int frame, int poll, char character) {
  press_at(frame, poll, key_entry{static_cast<std::uint8_t>(character), 0});
}

void headless_platform::type_at(int frame, int poll, std::string_view characters) {
  // Each character takes the next poll: typing "ab" at frame 2, poll 0 schedules 'a' at poll 0 and
  // 'b' at poll 1.
  for (char c : characters) press_at(frame, poll++, c);
}

void headless_platform::press_now(key_entry entry) { keys_.push(entry); }

void headless_platform::deliver_due_keys() {
  while (next_script_ < script_.size()) {
    const scripted_key& key = script_[next_script_];
    // A key is due once its frame is reached and its poll is no more than the polls already made
    // that frame. A key at frame 1, poll 0 arrives with the first read_key after the first
    // present_frame, and poll 1 with the second.
    if (key.frame > frames_presented_ || (key.frame == frames_presented_ && key.poll > polls_this_frame_)) return;
    keys_.note_key_down();
    keys_.push(key.entry);
    ++next_script_;
  }
}

bool headless_platform::deliver_next_key() {
  if (next_script_ >= script_.size()) return false;
  keys_.note_key_down();
  keys_.push(script_[next_script_++].entry);
  return true;
}

void headless_platform::present_frame() {
  ++frames_presented_;
  polls_this_frame_ = 0;
  polls_.push_back(0);
  last_frame_.pixels = page_.pixels();
  if (keep_frames) frames_.push_back(last_frame_);
  elapsed_ms_ += ms_per_frame;
  if (on_present) on_present(*this, frames_presented_);
}

std::string headless_platform::read_key() {
  deliver_due_keys();
  ++polls_this_frame_;
  ++polls_.back();
  return keys_.pop_text();
}

void headless_platform::wait_for_key() {
  ++key_waits;
  check_events();
  // With no scripted key left the wait could never end, so the run ends as stalled.
  if (!deliver_next_key()) end_run(run_ending::stalled);
}

void headless_platform::begin_line_input() {
  line_input_began = true;
  if (stop_during_line_input) set_stop_requested();
}

void headless_platform::wait_for_line_key() {
  if (!deliver_next_key()) end_run(run_ending::stalled);
}

void headless_platform::record(sound_call call, std::string file, std::int32_t handle) {
  sounds.push_back({call, std::move(file), handle, frames_presented_});
}

std::int32_t headless_platform::open_sound(const std::string& file) {
  // A missing file opens as handle 0, which loop_sound and stop_sound then pass over without
  // recording.
  const std::int32_t handle = missing_files.contains(file) ? 0 : next_handle_++;
  record(sound_call::open, file, handle);
  return handle;
}

void headless_platform::loop_sound(std::int32_t handle) {
  if (handle == 0) return;
  looping_.insert(handle);
  record(sound_call::loop, {}, handle);
}

void headless_platform::stop_sound(std::int32_t handle) {
  if (handle == 0) return;
  looping_.erase(handle);
  record(sound_call::stop, {}, handle);
}

void headless_platform::play_sound_file(const std::string& file) {
  record(sound_call::play, file, missing_files.contains(file) ? 0 : 1);
}

void headless_platform::check_events() {
  ++check_event_calls;
  if (frame_limit_ >= 0 && frames_presented_ >= frame_limit_) end_run(run_ending::frame_limit);
}

void headless_platform::end_game_thread() { end_run(run_ending::program_stopped); }

void headless_platform::end_run(run_ending why) {
  ending = why;
  throw game_thread_end{};
}

std::uint32_t headless_platform::elapsed_ms() {
  if (on_clock_read) on_clock_read(*this, clock_reads);
  ++clock_reads;
  return elapsed_ms_;
}

std::int64_t headless_platform::calendar_time() {
  if (no_calendar) return -1;
  ++elapsed_ms_;  // reading the calendar takes time, so a wait for the next second ends
  return calendar_start + elapsed_ms_ / 1000;
}

bool headless_platform::to_local_time(std::int64_t calendar_second, local_time_of_day& out) {
  if (local_time_fails) return false;
  // The double modulo keeps negative seconds in 0..86399: -1 gives 86399, that is 23:59:59.
  const std::int64_t of_day = ((calendar_second % 86400) + 86400) % 86400;
  out.hour = static_cast<int>(of_day / 3600);
  out.minute = static_cast<int>(of_day / 60 % 60);
  out.second = static_cast<int>(of_day % 60);
  return true;
}

void headless_platform::report_error(const run_time_error& error) {
  errors.push_back(error);
  if (error.critical) end_run(run_ending::critical_error);
}

run_ending run_headless(headless_platform& p) {
  try {
    run_game(p);
  } catch (const game_thread_end&) {
  }
  return p.ending;
}
