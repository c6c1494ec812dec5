// The headless platform: the real page and keyboard buffer, scripted keys, a virtual clock and
// recorded sound, for running the real `run_game` inside a test.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

// A key to deliver: at a given frame (the number of `present_frame` calls made before it, so 0
// is the title) and poll (the `read_key` calls already made in that frame).  `wait_for_key` and
// `input_line` take the next scripted key, whenever it was scheduled, as the next key-down.
struct scripted_key {
  int frame;
  int poll;
  key_entry entry;
};

enum class sound_call { open, loop, stop, play };

struct sound_event {
  sound_call call;
  std::string file;  // for open and play
  std::int32_t handle;
  int frame;  // frames presented when the call was made
};

enum class run_ending {
  program_stopped,  // the game called stop_program
  frame_limit,      // check_events ended the run after the frames asked for
  stalled,          // the game waited for a key and no scripted key was left
  critical_error,
};

// What a finished frame held.
struct presented_frame {
  page_pixels pixels;
};

class headless_platform : public platform {
 public:
  // ---- Scripting ----
  void press_at(int frame, int poll, key_entry entry);
  void press_at(int frame, int poll, char character);  // a plain character key
  void type_at(int frame, int poll, std::string_view characters);  // one poll apart
  // An entry put into the keyboard buffer at once, as if pressed before anything waits for it.
  void press_now(key_entry entry);
  // `check_events` ends the run once `frames` frames have been presented, so the steps of the last
  // presented frame never run.
  void end_after_frames(int frames) { frame_limit_ = frames; }
  // Files that `open_sound` and `play_sound_file` treat as missing or undecodable.
  std::set<std::string> missing_files;
  // Set the stop request the moment line input starts to wait, as a closed window would.
  bool stop_during_line_input = false;
  // Keep a copy of every presented page (a long game can turn this off and use `last_frame`).
  bool keep_frames = true;
  // Called after each `present_frame` with the number of frames presented so far.
  std::function<void(headless_platform&, int)> on_present;
  // Called before each reading of the millisecond clock with the number of readings made before
  // it.  Every random roll of the game reads the clock once, so a test can set the time of day
  // that each roll sees.
  std::function<void(headless_platform&, int)> on_clock_read;

  // ---- Virtual clocks ----
  // The timer base the game took, or one a test sets in its place.
  using platform::timer;
  void advance_ms(std::uint32_t ms) { elapsed_ms_ += ms; }
  void set_elapsed_ms(std::uint32_t ms) { elapsed_ms_ = ms; }
  std::uint32_t ms_per_frame = 0;  // added to the clock at every present_frame
  // The calendar: whole seconds that follow the virtual clock; the local time of day of a
  // calendar second is that second modulo one day, unless `local_time_fails`.
  std::int64_t calendar_start = 0;
  bool no_calendar = false;
  bool local_time_fails = false;

  // ---- What happened ----
  using platform::page;  // the page as it stands
  using platform::close_requested;
  int frames_presented() const { return frames_presented_; }
  const std::vector<presented_frame>& frames() const { return frames_; }
  const page_pixels& last_frame() const { return last_frame_.pixels; }
  // read_key calls made in each frame: element f counts the polls after the f-th present_frame.
  const std::vector<int>& polls_per_frame() const { return polls_; }
  std::vector<sound_event> sounds;
  std::vector<run_time_error> errors;
  bool full_screen_asked = false;
  bool line_input_began = false;
  int key_waits = 0;
  int check_event_calls = 0;
  int clock_reads = 0;  // calls of `elapsed_ms`

  // ---- platform ----
  void set_full_screen() override { full_screen_asked = true; }
  void present_frame() override;
  std::string read_key() override;
  void wait_for_key() override;
  std::int32_t open_sound(const std::string& file) override;
  void loop_sound(std::int32_t handle) override;
  void stop_sound(std::int32_t handle) override;
  void play_sound_file(const std::string& file) override;
  void check_events() override;
  std::uint32_t elapsed_ms() override;
  std::int64_t calendar_time() override;
  bool to_local_time(std::int64_t calendar_second, local_time_of_day& out) override;
  void report_error(const run_time_error& error) override;

  run_ending ending = run_ending::program_stopped;

 protected:
  void begin_line_input() override;
  void end_line_input() override {}
  void wait_for_line_key() override;
  void end_game_thread() override;

 private:
  void deliver_due_keys();
  bool deliver_next_key();
  void record(sound_call call, std::string file, std::int32_t handle);
  [[noreturn]] void end_run(run_ending why);

  std::vector<scripted_key> script_;  // kept in delivery order
  std::size_t next_script_ = 0;
  int frame_limit_ = -1;
  int frames_presented_ = 0;
  int polls_this_frame_ = 0;
  std::vector<int> polls_{0};
  std::vector<presented_frame> frames_;
  presented_frame last_frame_{};
  std::int32_t next_handle_ = 1;
  std::set<std::int32_t> looping_;
  std::uint32_t elapsed_ms_ = 0;
};

// Runs the real `run_game` on this thread until the run ends, and says how it ended.
run_ending run_headless(headless_platform& p);
