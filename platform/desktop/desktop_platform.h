// The desktop platform: the game on its own thread, the window thread showing finished frames, the
// key thread turning key presses into keyboard-buffer entries, and the main-loop thread that presents the
// page by itself while the game is not presenting, frees finished sounds and ends the program.
//
// The threads meet only through the atomics below, the page lock, the keyboard buffer, the frame
// hand-over, the sound output's lock and the two wake-ups: the game thread sleeps on `game_wake_`
// whenever it waits (for a poll's time, a key, the end of a pause, the last automatic frame), and
// the window thread sleeps until `redraws_` or its X connection has something for it.
#pragma once

#include <atomic>

#include "platform/desktop/frame_handover.h"
#include "platform/desktop/key_action.h"
#include "platform/desktop/poll_pacer.h"
#include "platform/desktop/redraw_signal.h"
#include "platform/desktop/sound/output.h"
#include "platform/desktop/wake_signal.h"
#include "platform/platform.h"

class desktop_platform : public platform {
 public:
  // The polls keep to `poll_clock`'s time: the real one but in tests.
  explicit desktop_platform(poll_pacer::clock poll_clock = poll_clock_now) : pacer_(poll_clock) {}

  // ---- Start-up, on the program's first thread ----
  void open_sound_output() { sound_.open(); }
  // Starts the game thread and the main-loop thread.  Neither is ever joined: the process ends
  // from the main-loop thread once the game thread has marked itself ended.  When either cannot
  // be started it says so and ends the program here, with status 1.
  void start_threads();

  // ---- platform, on the game thread ----
  void set_full_screen() override;
  void present_frame() override;
  std::string read_key() override;
  void wait_for_key() override;
  std::int32_t open_sound(const std::string& file) override { return sound_.open_sound(file); }
  void loop_sound(std::int32_t handle) override { sound_.loop_sound(handle); }
  void stop_sound(std::int32_t handle) override { sound_.stop_sound(handle); }
  void play_sound_file(const std::string& file) override { sound_.play_sound_file(file); }
  void check_events() override;
  std::uint32_t elapsed_ms() override;
  std::int64_t calendar_time() override;
  bool to_local_time(std::int64_t calendar_second, local_time_of_day& out) override;
  void report_error(const run_time_error& error) override;

  // ---- The key thread ----
  // Acts on one key press, stamped with its arrival.  True for Alt+Enter, which the window
  // answers itself.
  bool handle_key(const key_action& action);
  // ---- The window thread ----
  bool full_screen_asked() const { return full_screen_asked_.load(std::memory_order_acquire); }
  frame_handover& frames() { return frames_; }
  // Raised whenever a frame is handed over or the game asks for full screen.
  redraw_signal& redraws() { return redraws_; }

  // ---- The game thread's own, for measuring ----
  const poll_pacer& pacer() const { return pacer_; }

  // ---- Any thread ----
  using platform::close_requested;
  // Asks the main-loop thread to end the program, as a close does, but with `status`.
  void request_exit(int status) {
    exit_status_.store(status, std::memory_order_release);
    request_close();
  }

  // ---- The main-loop thread ----
  // Sets the stop request and wakes the game thread from whatever wait it is in.
  void request_stop();
  // One pass's presentation: while automatic presentation is on, a frame from the page on every
  // second pass if the page has changed, and the one last frame that ends it when the game asks
  // for that.
  void present_automatically(unsigned pass);

 protected:
  void begin_line_input() override;
  void end_line_input() override;
  void wait_for_line_key() override;
  [[noreturn]] void end_game_thread() override;
  // The game thread's sleep until a poll's time, `deadline_ns` on CLOCK_MONOTONIC, or until it is
  // woken first.  Tests see the deadline here.
  virtual void sleep_until(std::uint32_t wakes, std::int64_t deadline_ns) { game_wake_.wait_until(wakes, deadline_ns); }

 private:
  enum class automatic_presentation { on, last_frame_asked, off };

  void run_game_thread();
  [[noreturn]] void run_main_loop();
  [[noreturn]] void end_program();
  void make_frame();
  bool page_changed_since_last_frame();
  // handle_key without the wake-up.
  bool take_key(const key_action& action);
  void sleep_until_frame_end_or_key();
  // Paused or stopping: whatever the game thread waits for, it must look at check_events first.
  bool held_or_stopping() const;
  // Asks the main-loop thread for one last automatic frame and waits until it is made.  False
  // when the program began to stop first.
  bool end_automatic_presentation();
  void hold_while_paused();

  sound_output sound_;
  frame_handover frames_;
  poll_pacer pacer_;  // the game thread's own
  // Notified by the key thread after every key press (Pause and its release too) and by the
  // main-loop thread when it has made the last automatic frame (the first frame's hand-over, the
  // end of line input) and when the program stops; slept on by the game thread alone.
  wake_signal game_wake_;
  redraw_signal redraws_;  // raised by whichever thread makes a frame, lowered by the window thread
  // The page change that the latest frame showed: under the page lock.
  std::uint64_t frame_made_of_ = ~std::uint64_t{0};

  // Written by the game thread (on at line input, last_frame_asked when it ends automatic
  // presentation) and by the main-loop thread (last_frame_asked to off, once the frame is made);
  // read by both.  On from the start, so the title reaches the screen.
  std::atomic<automatic_presentation> presentation_{automatic_presentation::on};
  // Written by the key thread (Pause sets it, the next key press clears it), read by the game
  // thread in check_events.
  std::atomic<bool> paused_{false};
  // Written by the game thread, read by the window thread at every redraw.
  std::atomic<bool> full_screen_asked_{false};
  // Written by the game thread as it ends or parks for good, read by the main-loop thread.
  std::atomic<bool> game_ended_{false};
  // Written by whichever thread asks for an ending that is not a quit (a critical error, the lost
  // display, a destroyed window, a freeglut error, a thread that could not start, an ending
  // signal), read by the thread that ends the program: the main-loop thread, or the first thread
  // when the main-loop thread could not start.
  std::atomic<int> exit_status_{0};
};
