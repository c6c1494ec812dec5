#include "platform/desktop/desktop_platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <thread>

#include "game/frame_steps.h"

namespace {

using namespace std::chrono_literals;

constexpr auto main_loop_period = 16ms;
constexpr auto game_wait_period = 1ms;  // how often the game thread looks again while it waits

[[noreturn]] void park_forever() {
  while (true) std::this_thread::sleep_for(24h);
}

}  // namespace

// ---- Threads ----

void desktop_platform::start_threads() {
  std::thread([this] { run_game_thread(); }).detach();
  std::thread([this] { run_main_loop(); }).detach();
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
    std::this_thread::sleep_for(main_loop_period);
    sound_.free_finished();
    present_automatically(pass);
    if (close_requested()) end_program();
  }
}

void desktop_platform::end_program() {
  set_stop_requested();
  while (!game_ended_.load(std::memory_order_acquire)) std::this_thread::sleep_for(game_wait_period);
  sound_.close();
  // The window thread and a parked game thread are still there: end the process without running
  // static destructors under them.
  std::_Exit(exit_status_.load(std::memory_order_acquire));
}

void desktop_platform::end_game_thread() {
  game_ended_.store(true, std::memory_order_release);
  park_forever();
}

// ---- Presentation ----

void desktop_platform::set_full_screen() { full_screen_asked_.store(true, std::memory_order_release); }

void desktop_platform::make_frame() {
  std::lock_guard<std::mutex> hold(page_lock_);
  page_.make_frame(frames_.back());
  frames_.publish();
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
  while (presentation_.load(std::memory_order_acquire) != automatic_presentation::off) {
    // The main-loop thread makes no more frames once it is ending the program.
    if (stop_requested()) return false;
    std::this_thread::sleep_for(game_wait_period);
  }
  return true;
}

void desktop_platform::present_automatically(unsigned pass) {
  switch (presentation_.load(std::memory_order_acquire)) {
    case automatic_presentation::on:
      if (pass % 2 == 0) make_frame();
      return;
    case automatic_presentation::last_frame_asked: {
      make_frame();
      auto asked = automatic_presentation::last_frame_asked;
      presentation_.compare_exchange_strong(asked, automatic_presentation::off, std::memory_order_acq_rel);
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

void desktop_platform::wait_for_line_key() { std::this_thread::sleep_for(game_wait_period); }

// ---- Keyboard ----

bool desktop_platform::handle_key(const key_action& action) {
  // The key that ends a pause does nothing else.
  if (paused_.load(std::memory_order_relaxed)) {
    paused_.store(false, std::memory_order_release);
    return false;
  }
  switch (action.kind) {
    case key_action::pause:
      paused_.store(true, std::memory_order_release);
      return false;
    case key_action::close:
      request_close();
      return false;
    case key_action::step_presentation:
      return true;
    case key_action::store:
      keys_.push(action.entry);
      break;
    case key_action::nothing:
      break;
  }
  // After the entry, so that a wait that ends here finds it in the buffer.
  keys_.note_key_down();
  return false;
}

std::string desktop_platform::read_key() {
  pacer_.wait_turn();
  return keys_.pop_text();
}

void desktop_platform::wait_for_key() {
  const std::uint64_t key_downs_before = keys_.key_downs();
  do {
    check_events();
    std::this_thread::sleep_for(game_wait_period);
  } while (keys_.key_downs() == key_downs_before);
}

// ---- Program control ----

// Runs between any two steps of the game, thousands of times a frame: two atomic loads when
// nothing is happening.
void desktop_platform::check_events() {
  if (stop_requested()) throw game_thread_end{};
  if (paused_.load(std::memory_order_acquire)) hold_while_paused();
}

void desktop_platform::hold_while_paused() {
  while (paused_.load(std::memory_order_acquire)) {
    if (stop_requested()) throw game_thread_end{};
    std::this_thread::sleep_for(game_wait_period);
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
