// The real program on an X server of its own, played as a player plays it: key presses through
// xdotool on the focused window, screenshots straight from the server, and the window manager's
// close sent by a helper of ours.  Sound goes to OpenAL Soft's wave writer, into a file.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/screen_grab.h"
#include "tests/e2e/screen_page.h"
#include "tests/e2e/sound_match.h"
#include "tests/e2e/xvfb_server.h"

using steady_time = std::chrono::steady_clock::time_point;

struct session_options {
  int screen_width = 640;
  int screen_height = 400;
  std::string program = MOLDERHOLT_PROGRAM;
  environment_changes environment;  // on top of the display and the sound settings
  standard_streams streams = standard_streams::to_output_file;
};

struct timed_page {
  page_reading page;
  steady_time taken;  // half-way through the grab
  steady_time began, ended;  // the grab's request went out after `began`, its answer came before `ended`
};

class game_session {
 public:
  // Starts the server and the program, and waits until the program's window is on the screen.
  explicit game_session(session_options options = {});
  ~game_session();  // ends the program, if it still runs, and the server
  game_session(const game_session&) = delete;
  game_session& operator=(const game_session&) = delete;

  // ---- What the player does ----
  // xdotool key names, one press each, apart by spaces: "w", "alt+F4", "ctrl+Pause", "j Pause",
  // `apart` between one and the next.  Gives the moment just before the first key went out.
  steady_time press(const std::string& keys, std::chrono::milliseconds apart = std::chrono::milliseconds(40));
  void hold(const std::string& key, std::chrono::milliseconds how_long);  // long enough to auto-repeat
  void press_holding(const std::string& held, const std::string& keys);  // `keys` as above, `held` down throughout
  void type(const std::string& text);
  void close_window();  // WM_DELETE_WINDOW, as a window manager sends it
  void destroy_window();  // XDestroyWindow from another client, as `xdotool windowclose` does

  // ---- What the player sees ----
  page_reading look() { return look_timed().page; }  // the whole screen, read back into the page
  timed_page look_timed();
  page_reading look_at_window();  // the program's window alone
  screen_image screen();          // the whole screen as it is, unread
  // A part of the screen as it is, unread, with the moments around the grab.
  timed_image screen_area(int left, int top, int width, int height) {
    return grabber_->grab_area(left, top, width, height);
  }
  std::string window_geometry();  // "WIDTHxHEIGHT+X+Y"
  std::string window_name();
  // Looks again and again until `seen` holds for what the screen shows, at most `limit`.
  std::optional<page_reading> wait_to_see(const std::function<bool(const page_reading&)>& seen,
                                          std::chrono::milliseconds limit);
  // Waits for the title, ends it with `key` and waits for the first picture of play.
  std::optional<page_reading> start_play(const std::string& key = "space");
  // The program's window as a PNG, for the README.
  void save_picture(const std::filesystem::path& png);

  // ---- What the player hears, once the program has ended and closed its audio device ----
  sound_wave heard() const;

  // ---- How it ends ----
  void send_signal(int number) { game_->send_signal(number); }
  std::optional<int> exit_status_within(std::chrono::milliseconds limit) { return game_->wait_for_exit(limit); }
  std::filesystem::path sound_file() const { return folder_ / "sound.wav"; }
  std::string program_output() const;  // what the program wrote to standard output and error
  const std::string& window() const { return window_; }
  const std::string& display() const { return server_.display(); }

 private:
  tool_result run_x_tool(const std::vector<std::string>& arguments);
  void find_window();
  void focus_window();

  std::filesystem::path folder_;  // the test's own: sound settings, the wave file, the output
  xvfb_server server_;
  std::unique_ptr<screen_grabber> grabber_;
  std::unique_ptr<child_process> game_;
  std::string window_;  // the X window id, in decimal
};

// A temporary folder of the test's own, with OpenAL Soft's settings for its wave writer in it:
// the program's sound goes to sound.wav there, one channel of 32-bit floats at sound_rate.
std::filesystem::path make_sound_folder();
// What the program needs to run on `display` with its sound going to `folder`.
environment_changes program_environment(const std::string& display, const std::filesystem::path& folder);
// The whole of a text file; empty when there is none.
std::string text_of(const std::filesystem::path& file);

// Where the e2e run leaves its pictures for the README when MOLDERHOLT_SCREENSHOTS names a folder.
std::optional<std::filesystem::path> screenshot_folder();
