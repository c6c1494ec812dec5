// The one interface between the game and whatever runs it.
//
// The game sees the machine only through `platform`: the palette page with its text and drawing,
// presentation, the keyboard buffer, sound, program control and the clocks its timer is built on.
// The page, text and drawing work is the same software page for every implementation, so it lives
// here in the base class; each implementation supplies presentation, keys, sound, clocks and the
// way the game thread is held or ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/keyboard_buffer.h"
#include "platform/software_page.h"

// Thrown on the game thread to end it: by `check_events` when the program stops, and by the
// headless platform wherever its run ends.  Deliberately not a std::exception, so no catch-all in
// between swallows it; the game thread's top catches it.
struct game_thread_end {};

// A run-time error the platform meets, reported by number and fixed message.
struct run_time_error {
  int number;
  const char* message;
  bool critical;  // a critical error ends the program
};
inline constexpr run_time_error illegal_function_call{5, "Illegal function call", false};
inline constexpr run_time_error out_of_memory{7, "Out of memory", true};

// The base of the game's timer.  It is the game's own, kept here because the platform is the one
// thing that lives from start-up to the game's end: written once by `set_timer_base` on the
// program's first thread before the game thread starts, only read (by `read_timer`) afterwards.
struct timer_base {
  std::uint32_t clock_base = 0;
  std::uint32_t day_ms_base = 0;
};

struct local_time_of_day {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class platform {
 public:
  virtual ~platform() = default;

  // Screen.  All page work takes `page_lock_`, because while automatic presentation is on another
  // thread of the platform reads the page.
  void set_screen_mode();
  virtual void set_full_screen() = 0;
  virtual void present_frame() = 0;
  void clear_screen();
  void set_colors(int foreground, int background);

  // Text.
  void locate_cursor(int row, int column);
  void fit_print_line(std::string_view piece);
  void print_text(std::string_view text, bool new_line);
  static std::string number_to_text(float value);

  // Drawing.
  void plot_point(float x, float y, int colour);
  void draw_circle(float x, float y, float radius, int colour);
  void draw_path(std::string_view path);

  // Keyboard.
  virtual std::string read_key() = 0;
  virtual void wait_for_key() = 0;
  // Reads one line into `reply` from the keyboard buffer, echoing at the cursor, with Backspace
  // and Enter; automatic presentation is on while it waits.  False when the program stopped first.
  bool input_line(std::string& reply, bool new_line);

  // Sound.  Handles are 1 or more; 0 means the file could not be used and every call on it does
  // nothing.
  virtual std::int32_t open_sound(const std::string& file) = 0;
  virtual void loop_sound(std::int32_t handle) = 0;
  virtual void stop_sound(std::int32_t handle) = 0;
  virtual void play_sound_file(const std::string& file) = 0;

  // Program control.
  virtual void check_events() = 0;
  // Marks the game thread ended and never returns: the implementation parks or unwinds it.
  [[noreturn]] void stop_program();
  void request_close() { close_requested_.store(true, std::memory_order_release); }
  bool stop_requested() const { return stop_requested_.load(std::memory_order_acquire); }

  // Clocks the game's timer is built on.
  virtual std::uint32_t elapsed_ms() = 0;          // real elapsed time, wraps at 2^32
  virtual std::int64_t calendar_time() = 0;        // whole seconds, -1 when there is none
  virtual bool to_local_time(std::int64_t calendar_second, local_time_of_day& out) = 0;

 protected:
  // Errors the platform meets itself: a page call it refuses, memory running out.
  virtual void report_error(const run_time_error& error) = 0;

  // Whether a close has been asked for: the implementation ends the program on it.
  bool close_requested() const { return close_requested_.load(std::memory_order_acquire); }

  // For the implementations and their tests: the page as it stands.  Callers from other threads
  // must hold `page_lock()`.
  const software_page& page() const { return page_; }
  std::mutex& page_lock() { return page_lock_; }

  // The game's timer base, which only the game's timer touches.
  friend void set_timer_base(platform& p);
  friend float read_timer(platform& p);
  timer_base timer;

  // Line input's hooks: automatic presentation on while the line is typed, and off again (with one
  // last frame) before it returns; `wait_for_line_key` waits until a key comes or the program
  // stops (it may also return early: line input looks again).
  virtual void begin_line_input() = 0;
  virtual void end_line_input() = 0;
  virtual void wait_for_line_key() = 0;
  // Must not return.
  virtual void end_game_thread() = 0;

  void set_stop_requested() { stop_requested_.store(true, std::memory_order_release); }

  // Holds the page lock for one change of the page and counts the change, so that a thread that
  // shows the page can tell whether it has changed since it last looked.
  class page_change {
   public:
    explicit page_change(platform& p) : hold_(p.page_lock_) { ++p.page_changes_; }

   private:
    std::lock_guard<std::mutex> hold_;
  };

  software_page page_;
  std::mutex page_lock_;
  std::uint64_t page_changes_ = 0;  // under page_lock_: counted by every page_change
  keyboard_buffer keys_;

 private:
  // close: written by the game thread (quit), the window thread (the window's close), the key
  // thread (Alt+F4, Ctrl+Break) and whichever thread asks for another ending; read by the
  // main-loop thread, and by a thread that must know whether an ending is under way.  stop:
  // written by the thread that ends the program, read by the game thread.
  std::atomic<bool> close_requested_{false};
  std::atomic<bool> stop_requested_{false};
};
