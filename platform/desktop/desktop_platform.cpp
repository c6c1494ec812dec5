#include "platform/desktop/desktop_platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <thread>

#include "game/frame_steps.h"
#include "platform/desktop/ending_signals.h"
#include "platform/desktop/thread_start.h"

namespace {

using namespace std::chrono_literals;

constexpr auto main_loop_period = 16ms;
constexpr auto game_end_wait_period = 1ms;  // how often the ending program looks for the game thread

[[noreturn]] void park_forever() {
  while (true) std::this_thread::sleep_for(24h);
}

}  // namespace

// ---- Threads ----

void desktop_platform::start_threads() {
  const bool game_started = start_detached_thread([this] {
    keep_timers_tight();
    run_game_thread();
  });
  if (game_started && start_detached_thread([this] { run_main_loop(); })) return;
  // There is no main-loop thread to end the program: this thread ends it the same way.
  if (!game_started) game_ended_.store(true, std::memory_order_release);
  request_exit(1);
  end_program();
}

void desktop_platform::run_game_thread() {
  try {
    run_game(*this);
  } catch (const game_thread_end&) {
  } catch (const std::bad_alloc&) {
    report_error(out_of_memory);
  }
  game_ended_.store(true, std::memory_order_release);
}

void desktop_platform::run_main_loop() {
  for (unsigned pass = 0;; ++pass) {
    if (const std::optional<int> signal_number = wait_for_ending_signal(main_loop_period))
      request_exit(exit_status_for_signal(*signal_number));
    sound_.free_finished();
    present_automatically(pass);
    if (close_requested()) end_program();
  }
}

void desktop_platform::end_program() {
  request_stop();
  while (!game_ended_.load(std::memory_order_acquire)) std::this_thread::sleep_for(game_end_wait_period);
  sound_.close();
  // The window thread and a parked game thread are still there: end the process without running
  // static destructors under them.
  std::_Exit(exit_status_.load(std::memory_order_acquire));
}

void desktop_platform::request_stop() {
  set_stop_requested();
  game_wake_.notify();
}

void desktop_platform::end_game_thread() {
  game_ended_.store(true, std::memory_order_release);
  park_forever();
}

// ---- Presentation ----

void desktop_platform::set_full_screen() {
  full_screen_asked_.store(true, std::memory_order_release);
  redraws_.raise();
}

void desktop_platform::make_frame() {
  {
    std::lock_guard<std::mutex> hold(page_lock_);
    page_.make_frame(frames_.back());
    frame_made_of_ = page_changes_;
    frames_.publish();
  }
  redraws_.raise();
}

bool desktop_platform::page_changed_since_last_frame() {
  std::lock_guard<std::mutex> hold(page_lock_);
  return page_changes_ != frame_made_of_;
}

void desktop_platform::present_frame() {
  // Only the first call finds automatic presentation on: line input turns it off again itself.
  if (presentation_.load(std::memory_order_acquire) == automatic_presentation::on) {
    if (!end_automatic_presentation()) check_events();
    return;
  }
  make_frame();
}

bool desktop_platform::end_automatic_presentation() {
  presentation_.store(automatic_presentation::last_frame_asked, std::memory_order_release);
  while (true) {
    const std::uint32_t wakes = game_wake_.count();
    if (presentation_.load(std::memory_order_acquire) == automatic_presentation::off) return true;
    // The main-loop thread makes no more frames once it is ending the program.
    if (stop_requested()) return false;
    game_wake_.wait(wakes);
  }
}

void desktop_platform::present_automatically(unsigned pass) {
  switch (presentation_.load(std::memory_order_acquire)) {
    case automatic_presentation::on:
      if (pass % 2 == 0 && page_changed_since_last_frame()) make_frame();
      return;
    case automatic_presentation::last_frame_asked: {
      make_frame();
      auto asked = automatic_presentation::last_frame_asked;
      presentation_.compare_exchange_strong(asked, automatic_presentation::off, std::memory_order_acq_rel);
      game_wake_.notify();
      return;
    }
    case automatic_presentation::off:
      return;
  }
}

void desktop_platform::begin_line_input() {
  presentation_.store(automatic_presentation::on, std::memory_order_release);
}

void desktop_platform::end_line_input() { end_automatic_presentation(); }

void desktop_platform::wait_for_line_key() {
  const std::uint32_t wakes = game_wake_.count();
  if (!keys_.empty() || stop_requested()) return;
  game_wake_.wait(wakes);
}

// ---- Keyboard ----

bool desktop_platform::handle_key(const key_action& action) {
  const bool answered_by_window = take_key(action);
  game_wake_.notify();
  return answered_by_window;
}

bool desktop_platform::take_key(const key_action& action) {
  const poll_time arrival = poll_clock_now();
  // Alt+F4 and Ctrl+Break end the program at any time, during a pause too.
  if (action.kind == key_action::close) {
    request_close();
    return false;
  }
  // Any other key that ends a pause does nothing else.
  if (paused_.load(std::memory_order_relaxed)) {
    paused_.store(false, std::memory_order_release);
    return false;
  }
  switch (action.kind) {
    case key_action::pause:
      paused_.store(true, std::memory_order_release);
      return false;
    case key_action::close:  // answered above
      return false;
    case key_action::step_presentation:
      return true;
    case key_action::store:
      keys_.push(action.entry, arrival);
      break;
    case key_action::nothing:
      break;
  }
  // After the entry, so that a wait that ends here finds it in the buffer.
  keys_.note_key_down();
  return false;
}

// A poll gives what a poll at its scheduled time would give: a key once the schedule has reached
// its arrival, nothing before.  A poll whose time lies ahead, with no key due, sleeps until the
// frame's last poll is due or a key arrives; so a frame of 7,500 polls costs a few clock reads and
// one or two sleeps, and every key is still read by the poll, and in the frame, that its arrival
// time gives it.
std::string desktop_platform::read_key() {
  const poll_time due = pacer_.next_poll();
  while (true) {
    if (const std::optional<key_entry> entry = keys_.pop_due(due)) return key_text(*entry);
    if (pacer_.reached(due) || held_or_stopping()) return {};
    sleep_until_frame_end_or_key();
  }
}

// Any key in the buffer is due or else older than the clock: either way the poll can go on.
void desktop_platform::sleep_until_frame_end_or_key() {
  const std::uint32_t wakes = game_wake_.count();
  if (!keys_.empty() || held_or_stopping()) return;
  sleep_until(wakes, pacer_.frame_end_ns());
}

bool desktop_platform::held_or_stopping() const {
  return paused_.load(std::memory_order_acquire) || stop_requested();
}

void desktop_platform::wait_for_key() {
  const std::uint64_t key_downs_before = keys_.key_downs();
  while (true) {
    const std::uint32_t wakes = game_wake_.count();
    check_events();
    if (keys_.key_downs() != key_downs_before) return;
    game_wake_.wait(wakes);
  }
}

// ---- Program control ----

// Runs between any two steps of the game, thousands of times a frame: two atomic loads when
// nothing is happening.
void desktop_platform::check_events() {
  if (stop_requested()) throw game_thread_end{};
  if (paused_.load(std::memory_order_acquire)) hold_while_paused();
}

void desktop_platform::hold_while_paused() {
  while (true) {
    const std::uint32_t wakes = game_wake_.count();
    if (!paused_.load(std::memory_order_acquire)) return;
    if (stop_requested()) throw game_thread_end{};
    game_wake_.wait(wakes);
  }
}

void desktop_platform::report_error(const run_time_error& error) {
  std::fprintf(stderr, "molderholt: run-time error %d: %s\n", error.number, error.message);
  if (!error.critical) return;
  request_exit(1);
  end_game_thread();
}

// ---- Clocks ----

// steady_clock reads CLOCK_MONOTONIC: real elapsed time that no change of the system time moves.
std::uint32_t desktop_platform::elapsed_ms() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::int64_t desktop_platform::calendar_time() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool desktop_platform::to_local_time(std::int64_t calendar_second, local_time_of_day& out) {
  const std::time_t second = static_cast<std::time_t>(calendar_second);
  std::tm local{};
  if (localtime_r(&second, &local) == nullptr) return false;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  return true;
}
