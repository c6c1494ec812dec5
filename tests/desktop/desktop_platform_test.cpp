// The desktop platform's threads meeting: the game thread against stand-ins for the window
// thread's key presses and the main-loop thread's passes.  Runs under ThreadSanitizer too.
#include "platform/desktop/desktop_platform.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/desktop/within_10_s.h"
#include "tests/support/text_reader.h"

namespace {

using namespace std::chrono_literals;

class desktop_under_test : public desktop_platform {
 public:
  using desktop_platform::desktop_platform;
  using platform::keys_;
  using platform::page;
  using platform::page_lock;
  using platform::set_stop_requested;
  // How often line input has gone to sleep for its next key: written by the game thread.
  int line_waits() const { return line_waits_.load(); }

 protected:
  void wait_for_line_key() override {
    line_waits_.fetch_add(1);
    desktop_platform::wait_for_line_key();
  }

 private:
  std::atomic<int> line_waits_{0};
};

// Runs `wait` as the game thread, from start to end.
void on_game_thread(const std::function<void()>& wait) { within_10_s(wait, "the game thread"); }

// Waits at most 3 s for `seen` to hold: well within the game thread's limit.
bool comes_within_3_s(const std::function<bool()>& seen) {
  for (const auto deadline = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < deadline;) {
    if (seen()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// The main-loop thread's presentation, a pass every millisecond.
class main_loop_passes {
 public:
  explicit main_loop_passes(desktop_platform& p)
      : thread_([this, &p] {
          for (unsigned pass = 0; !stop_.load(); ++pass) {
            p.present_automatically(pass);
            std::this_thread::sleep_for(1ms);
          }
        }) {}
  ~main_loop_passes() {
    stop_.store(true);
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

key_action stored(char character, int scan_code) {
  return {key_action::store, key_entry{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan_code)}};
}

class desktop_platform_test : public testing::Test {
 protected:
  desktop_platform_test() { p->set_screen_mode(); }

  // Whether a new frame has come and shows the page as it stands; from any thread, as the window
  // thread takes frames.
  bool shows_page_now() {
    const frame_pixels* shown = p->frames().take_newest();
    if (!shown) return false;
    auto expected = std::make_unique<frame_pixels>();
    const std::lock_guard<std::mutex> hold(p->page_lock());
    p->page().make_frame(*expected);
    return *shown == *expected;
  }
  std::string prompt_row() {
    const std::lock_guard<std::mutex> hold(p->page_lock());
    return read_row(p->page().pixels(), 1, 15, 0).substr(0, 5);
  }
  bool made_a_frame() { return p->frames().take_newest() != nullptr; }

  std::unique_ptr<desktop_under_test> p = std::make_unique<desktop_under_test>();
};

TEST_F(desktop_platform_test, presents_by_itself_on_every_second_pass_until_the_first_present_frame) {
  p->present_automatically(1);
  EXPECT_FALSE(made_a_frame());
  p->present_automatically(2);
  EXPECT_TRUE(made_a_frame());

  p->print_text("MOLDERHOLT", true);
  {
    main_loop_passes loop(*p);
    on_game_thread([&] { p->present_frame(); });
  }
  EXPECT_TRUE(shows_page_now());  // one last automatic frame, of the page as it stood
  p->present_automatically(0);
  p->present_automatically(2);
  EXPECT_FALSE(made_a_frame());

  p->print_text("PLAY", false);  // from now on each present_frame makes the frame itself
  p->present_frame();
  EXPECT_TRUE(shows_page_now());
}

TEST_F(desktop_platform_test, a_still_page_is_not_presented_again_until_it_changes) {
  p->present_automatically(0);
  EXPECT_TRUE(made_a_frame());
  p->present_automatically(2);
  EXPECT_FALSE(made_a_frame());
  p->print_text("?", false);
  p->present_automatically(4);
  EXPECT_TRUE(shows_page_now());
}

TEST_F(desktop_platform_test, a_stop_during_the_first_present_frame_ends_the_game_thread) {
  p->set_stop_requested();
  EXPECT_THROW(p->present_frame(), game_thread_end);
}

// Each key comes from the key thread once line input sleeps for it, and its echo must reach the
// screen while line input sleeps for the next.
TEST_F(desktop_platform_test, line_input_presents_while_it_waits_and_ends_with_a_frame_of_the_line) {
  p->print_text("? ", false);
  main_loop_passes loop(*p);
  on_game_thread([&] { p->present_frame(); });
  std::vector<std::string> shown_while_waiting;
  std::thread key_thread([&] {
    int waits = 0;
    bool in_step = true;  // once a wait or a frame has not come, the rest of the keys go at once
    for (char c : std::string("ok\r")) {
      ++waits;
      in_step = in_step && comes_within_3_s([&] { return p->line_waits() >= waits; });
      if (in_step && waits > 1) in_step = comes_within_3_s([&] { return shows_page_now(); });
      if (in_step && waits > 1) shown_while_waiting.push_back(prompt_row());
      p->handle_key(stored(c, 0));
    }
  });
  std::string reply;
  bool got_line = false;
  on_game_thread([&] { got_line = p->input_line(reply, true); });
  key_thread.join();
  EXPECT_EQ(shown_while_waiting, (std::vector<std::string>{"? o  ", "? ok "}));
  EXPECT_TRUE(got_line);
  EXPECT_EQ(reply, "ok");
  EXPECT_EQ(prompt_row(), "? ok ");
  EXPECT_TRUE(shows_page_now());
  p->present_automatically(0);
  EXPECT_FALSE(made_a_frame());
}

TEST_F(desktop_platform_test, line_input_gives_up_when_the_program_stops) {
  p->set_stop_requested();
  std::string reply;
  EXPECT_FALSE(p->input_line(reply, true));
}

TEST_F(desktop_platform_test, read_key_gives_characters_or_a_zero_byte_and_the_scan_code) {
  p->handle_key(stored('j', 36));
  p->handle_key(stored(0, 72));
  EXPECT_EQ(p->read_key(), "j");
  EXPECT_EQ(p->read_key(), std::string("\0H", 2));
  EXPECT_EQ(p->read_key(), "");
}

TEST_F(desktop_platform_test, wait_for_key_ends_at_a_key_down_from_the_window_thread_and_leaves_the_key) {
  // One key with an entry, then key downs without one (a modifier alone) until the wait has ended:
  // whichever of them ended it, the one entry must still be in the buffer.
  std::atomic<bool> waited{false};
  std::thread window_thread([&] {
    std::this_thread::sleep_for(20ms);
    p->handle_key(stored('w', 17));
    while (!waited.load()) {
      std::this_thread::sleep_for(1ms);
      p->handle_key({key_action::nothing});
    }
  });
  on_game_thread([&] { p->wait_for_key(); });
  waited.store(true);
  window_thread.join();
  EXPECT_EQ(p->read_key(), "w");
  EXPECT_EQ(p->read_key(), "");
}

TEST_F(desktop_platform_test, a_modifier_alone_is_a_key_down_without_an_entry) {
  const std::uint64_t before = p->keys_.key_downs();
  p->handle_key({key_action::nothing});
  EXPECT_EQ(p->keys_.key_downs(), before + 1);
  EXPECT_EQ(p->read_key(), "");
}

TEST_F(desktop_platform_test, pause_holds_the_game_until_a_key_that_only_releases_it) {
  p->handle_key({key_action::pause});
  std::atomic<bool> released{false};
  const std::uint64_t key_downs = p->keys_.key_downs();
  std::thread key_thread([&] {
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(released.load());
    p->handle_key(stored('d', 32));
  });
  on_game_thread([&] {
    p->check_events();
    released.store(true);
  });
  key_thread.join();
  EXPECT_TRUE(released.load());
  EXPECT_EQ(p->read_key(), "");
  EXPECT_EQ(p->keys_.key_downs(), key_downs);
  p->check_events();  // no longer held
}

TEST_F(desktop_platform_test, close_keys_ask_to_close_and_alt_enter_goes_to_the_window) {
  EXPECT_TRUE(p->handle_key({key_action::step_presentation}));
  EXPECT_FALSE(p->close_requested());
  EXPECT_FALSE(p->handle_key({key_action::close}));
  EXPECT_TRUE(p->close_requested());
  EXPECT_EQ(p->keys_.key_downs(), 0u);
  EXPECT_EQ(p->read_key(), "");
}

TEST_F(desktop_platform_test, a_close_key_that_would_end_a_pause_closes) {
  p->handle_key({key_action::pause});
  p->handle_key({key_action::close});
  EXPECT_TRUE(p->close_requested());
}

TEST_F(desktop_platform_test, a_run_time_error_is_reported_by_number_and_message) {
  testing::internal::CaptureStderr();
  p->report_error(illegal_function_call);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "molderholt: run-time error 5: Illegal function call\n");
}

// ---- Every wait of the game thread sleeps until what it waits for wakes it ----

// A poll clock that stands still an hour ahead: a poll past the first waits for the frame's end,
// an hour away, unless something wakes it.
poll_time an_hour_ahead() {
  static const poll_time frozen = poll_clock_now() + poll_time{3'000'000'000} * 3600;
  return frozen;
}

struct wait_case {
  const char* name;
  std::function<std::string(desktop_under_test&)> wait;  // on the game thread; what it ended with
  std::function<void(desktop_under_test&)> wake;        // from another thread, while it waits
  std::string ended_with;
};

std::string ended(const std::function<void()>& wait) {
  try {
    wait();
  } catch (const game_thread_end&) {
    return "game thread ended";
  }
  return "returned";
}

std::string second_poll(desktop_under_test& p) {
  p.read_key();
  return "read '" + p.read_key() + "'";
}

const wait_case wait_cases[] = {
    {"wait_for_key, a key", [](desktop_under_test& p) { return ended([&] { p.wait_for_key(); }); },
     [](desktop_under_test& p) { p.handle_key(stored('a', 30)); }, "returned"},
    {"wait_for_key, the stop", [](desktop_under_test& p) { return ended([&] { p.wait_for_key(); }); },
     [](desktop_under_test& p) { p.request_stop(); }, "game thread ended"},
    {"the pause, a key",
     [](desktop_under_test& p) {
       p.handle_key({key_action::pause});
       return ended([&] { p.check_events(); });
     },
     [](desktop_under_test& p) { p.handle_key(stored('a', 30)); }, "returned"},
    {"the pause, the stop",
     [](desktop_under_test& p) {
       p.handle_key({key_action::pause});
       return ended([&] { p.check_events(); });
     },
     [](desktop_under_test& p) { p.request_stop(); }, "game thread ended"},
    {"line input, the stop",
     [](desktop_under_test& p) {
       std::string reply;
       return p.input_line(reply, false) ? "a line" : "no line";
     },
     [](desktop_under_test& p) { p.request_stop(); }, "no line"},
    {"the first present_frame, the stop", [](desktop_under_test& p) { return ended([&] { p.present_frame(); }); },
     [](desktop_under_test& p) { p.request_stop(); }, "game thread ended"},
    {"a poll ahead of its time, a key", second_poll, [](desktop_under_test& p) { p.handle_key(stored('j', 36)); },
     "read 'j'"},
    {"a poll ahead of its time, Pause", second_poll, [](desktop_under_test& p) { p.handle_key({key_action::pause}); },
     "read ''"},
    {"a poll ahead of its time, the stop", second_poll, [](desktop_under_test& p) { p.request_stop(); }, "read ''"},
};

TEST(desktop_platform_waits, each_wait_of_the_game_thread_ends_when_what_it_waits_for_comes) {
  for (const wait_case& c : wait_cases) {
    SCOPED_TRACE(c.name);
    desktop_under_test p(an_hour_ahead);
    // Most often asleep after 20 ms; the wake must work either way.  It comes again and again,
    // since a key that came before a wait for the next key began would not end it.
    std::atomic<bool> ended{false};
    std::thread waker([&] {
      for (std::this_thread::sleep_for(20ms); !ended.load(); std::this_thread::sleep_for(10ms)) c.wake(p);
    });
    std::string outcome;
    on_game_thread([&] {
      outcome = c.wait(p);
      ended.store(true);
    });
    waker.join();
    EXPECT_EQ(outcome, c.ended_with);
  }
}


// ---- The sleep until a poll's time: its deadline, on a clock the test moves ----

constexpr poll_time thirds_per_ns = 3;
poll_time hand_clock_now = 0;  // the test thread's own
poll_time hand_clock() { return hand_clock_now; }

// The game thread's sleeps, seen and not slept: each ends with the clock at its deadline.
class sleeps_seen : public desktop_under_test {
 public:
  sleeps_seen() : desktop_under_test(hand_clock) {}
  std::vector<std::int64_t> deadlines_ns;

 protected:
  void sleep_until(std::uint32_t, std::int64_t deadline_ns) override {
    deadlines_ns.push_back(deadline_ns);
    hand_clock_now = deadline_ns * thirds_per_ns;
  }
};

TEST(desktop_platform_sleeps, a_poll_ahead_of_its_time_sleeps_until_the_last_poll_of_its_frame_is_due) {
  constexpr std::int64_t start_ns = 100'000'000'000;
  hand_clock_now = start_ns * thirds_per_ns;
  sleeps_seen p;
  EXPECT_EQ(p.read_key(), "");  // the first poll comes now
  EXPECT_TRUE(p.deadlines_ns.empty());
  // The second lies 2/3 us ahead: the sleep lasts until the 7,500th, 7,499 polls on (rounded up).
  EXPECT_EQ(p.read_key(), "");
  EXPECT_EQ(p.deadlines_ns, std::vector<std::int64_t>{start_ns + 4'999'334});
  for (int poll = 3; poll <= 7500; ++poll) p.read_key();
  EXPECT_EQ(p.deadlines_ns.size(), 1u) << "the rest of the frame's polls are due after the sleep";
  EXPECT_EQ(p.read_key(), "");  // the next frame's first poll, just ahead: until that frame's end
  EXPECT_EQ(p.deadlines_ns, (std::vector<std::int64_t>{start_ns + 4'999'334, start_ns + 9'999'334}));
}

}  // namespace
