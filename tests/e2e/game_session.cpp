/*
 * Runs the real program on an X server of its own for end-to-end tests. The constructor makes a
 * temporary folder with OpenAL Soft's wave-writer settings, starts the server, a screen grabber
 * and the program, then polls xdotool until the program's window shows. Each key action focuses
 * that window first, then runs xdotool against the session's display. Each look grabs the screen
 * and reads it back into a page; wait_to_see repeats this until a test holds or time runs out. The
 * destructor releases the program before the grabber and removes the folder last, so the wave file
 * and the output go with the session.
 */
#include "tests/e2e/game_session.h"

#include "tests/e2e/game_screens.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

// window_limit bounds find_window's polling; screen_limit bounds each wait in start_play.
constexpr auto window_limit = 15s;
constexpr auto screen_limit = 10s;

// xdotool's command for one press of each key named in `keys`, `apart` between them.
void add_presses(std::vector<std::string>& command, const std::string& keys,
                 std::chrono::milliseconds apart = 40ms) {
  // The delay comes once, before the key names: keys "j g" at 40 ms become "key --delay 40 j g".
  command.insert(command.end(), {"key", "--delay", std::to_string(apart.count())});
  std::istringstream names(keys);
  for (std::string name; names >> name;) command.push_back(name);
}

page_reading page_of(const screen_image& image) {
  const std::optional<page_reading> page = read_page(image);
  // Turns read_page's nullopt into an exception, so every look either gives a page or throws.
  if (!page) throw std::runtime_error("the screen is not a whole multiple of the page");
  return *page;
}

}  // namespace

std::filesystem::path make_sound_folder() {
  // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the pattern must be a writable
  // string, and afterwards it is the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "molderholt-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  // One channel of 32-bit floats, with neither limiter nor dither: the file holds the exact sum of
  // the sounds that play, however many overlap.
  std::ofstream settings(std::filesystem::path(pattern) / "alsoft.conf");
  // The settings are flushed when the stream is destroyed at return, before any program reads
  // them.
  settings << "[general]\ndrivers = wave\nchannels = mono\nsample-type = float32\nfrequency = " << sound_rate
           << "\noutput-limiter = false\ndither = false\n[wave]\nfile = "
           << (std::filesystem::path(pattern) / "sound.wav").string() << "\n";
  return pattern;
}

environment_changes program_environment(const std::string& display, const std::filesystem::path& folder) {
  // The constructor appends the caller's own environment after these three.
  return {{"DISPLAY", display}, {"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (folder / "alsoft.conf").string()}};
}

std::string text_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

game_session::game_session(session_options options)
    : folder_(make_sound_folder()), server_(options.screen_width, options.screen_height) {
  grabber_ = std::make_unique<screen_grabber>(server_.display());
  environment_changes environment = program_environment(server_.display(), folder_);
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  game_ = std::make_unique<child_process>(std::vector<std::string>{options.program}, environment,
                                          (folder_ / "output.txt").string(), false, options.streams);
  find_window();
}

game_session::~game_session() {
  // The program is released before the grabber, and the folder is removed last; errors are ignored
  // so the destructor cannot throw.
  game_.reset();
  grabber_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

tool_result game_session::run_x_tool(const std::vector<std::string>& arguments) {
  return run_tool(arguments, {{"DISPLAY", server_.display()}});
}

void game_session::find_window() {
  const auto deadline = steady::now() + window_limit;
  while (steady::now() < deadline) {
    // --onlyvisible finds the window only once it is mapped. Both a zero status and a readable id
    // are needed before the search counts as a success.
    const tool_result found = run_x_tool({"xdotool", "search", "--onlyvisible", "--name", "^Untitled$"});
    std::istringstream ids(found.output);
    if (found.status == 0 && ids >> window_) return;
    // A program that has already exited ends the wait early, and the exception then carries what
    // it wrote.
    if (!game_->running()) break;
    std::this_thread::sleep_for(50ms);
  }
  throw std::runtime_error("no window \"Untitled\" appeared; the program wrote: " + program_output());
}

void game_session::focus_window() { run_x_tool({"xdotool", "windowfocus", "--sync", window_}); }

steady_time game_session::press(const std::string& keys, std::chrono::milliseconds apart) {
  focus_window();
  std::vector<std::string> command{"xdotool"};
  add_presses(command, keys, apart);
  // The time is taken after focusing, so time spent focusing is not counted in the moment the keys
  // went out.
  const steady_time sent = steady::now();
  run_x_tool(command);
  return sent;
}

void game_session::hold(const std::string& key, std::chrono::milliseconds how_long) {
  focus_window();
  run_x_tool({"xdotool", "keydown", key});
  std::this_thread::sleep_for(how_long);
  run_x_tool({"xdotool", "keyup", key});
}

void game_session::press_holding(const std::string& held, const std::string& keys) {
  focus_window();
  // One xdotool run holds the key down, makes the presses, then lets it go.
  std::vector<std::string> command{"xdotool", "keydown", held};
  add_presses(command, keys);
  command.insert(command.end(), {"keyup", held});
  run_x_tool(command);
}

void game_session::type(const std::string& text) {
  focus_window();
  run_x_tool({"xdotool", "type", "--delay", "40", text});
}

void game_session::close_window() { run_x_tool({SEND_WM_DELETE, window_}); }

void game_session::destroy_window() { run_x_tool({"xdotool", "windowclose", window_}); }

timed_page game_session::look_timed() {
  timed_image shot = grabber_->grab();
  return {page_of(shot.image), shot.taken, shot.began, shot.ended};
}

// window_ is kept in decimal, so it is parsed before being passed to the grab.
page_reading game_session::look_at_window() { return page_of(grabber_->grab(std::stoul(window_)).image); }

screen_image game_session::screen() { return grabber_->grab().image; }

std::optional<page_reading> game_session::wait_to_see(const std::function<bool(const page_reading&)>& seen,
                                                      std::chrono::milliseconds limit) {
  const auto deadline = steady::now() + limit;
  // The loop looks at least once, even when the limit is zero, and gives back the page that
  // matched.
  do {
    page_reading page = look();
    if (seen(page)) return page;
    std::this_thread::sleep_for(20ms);
  } while (steady::now() < deadline);
  return std::nullopt;
}

std::optional<page_reading> game_session::start_play(const std::string& key) {
  if (!wait_to_see(shows_title, screen_limit)) return std::nullopt;
  press(key);
  return wait_to_see(shows_play, screen_limit);
}

void game_session::save_picture(const std::filesystem::path& png) {
  const std::filesystem::path ppm = folder_ / "picture.ppm";
  write_ppm(grabber_->grab(std::stoul(window_)).image, ppm);
  run_tool({"convert", ppm.string(), png.string()}, {});
}

sound_wave game_session::heard() const { return read_wave(sound_file()); }

std::string game_session::window_geometry() {
  const tool_result info = run_x_tool({"xwininfo", "-id", window_});
  const auto field = [&](const std::string& label) {
    const auto at = info.output.find(label);
    // A label that is not in xwininfo's output gives -1; otherwise atoi reads the number that
    // follows the label.
    return at == std::string::npos ? -1 : std::atoi(info.output.c_str() + at + label.size());
  };
  return std::to_string(field("Width:")) + "x" + std::to_string(field("Height:")) + "+" +
         std::to_string(field("Absolute upper-left X:")) + "+" + std::to_string(field("Absolute upper-left Y:"));
}

std::string game_session::window_name() {
  std::string name = run_x_tool({"xdotool", "getwindowname", window_}).output;
  // Drops the one newline that ends xdotool's output.
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

std::string game_session::program_output() const { return text_of(folder_ / "output.txt"); }

std::optional<std::filesystem::path> screenshot_folder() {
  const char* folder = std::getenv("MOLDERHOLT_SCREENSHOTS");
  // An unset or empty variable means no pictures are saved; otherwise the folder is created if it
  // is missing.
  if (!folder || !*folder) return std::nullopt;
  std::filesystem::create_directories(folder);
  return std::filesystem::path(folder);
}
