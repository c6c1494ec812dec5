/*
 * Keeps 320 x 200 palette indexes and draws text and shapes into them. put_character paints 8 x 8
 * font cells at the text cursor, and next_row and scroll_up handle wrapping and scrolling.
 * plot_point, draw_path and draw_circle move a separate graphics cursor and drawing colour. Every
 * write passes through set_pixel, and make_frame colours the indexes through the default palette.
 */
#include "platform/software_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "platform/font_cp437.h"

namespace {

// Coordinates far off the page stay off it without overflowing an int on the way.
constexpr int coordinate_limit = 1 << 24;

// Clamps to plus or minus 2^24 and truncates toward zero in between, so 5.9 gives 5.
int to_coordinate(double whole) {
  if (!(whole > -coordinate_limit)) return -coordinate_limit;  // NaN lands here too
  if (whole > coordinate_limit) return coordinate_limit;
  return static_cast<int>(whole);
}

// A move's pixel count: one or more digits; none, or a count past any sensible size, is refused.
std::optional<int> read_count(std::string_view path, std::size_t& at) {
  // Leaves `at` just past the digits: in "R12U", starting at 1, it gives 12 with `at` at 3.
  // Checking after each digit refuses a count before it can overflow.
  const std::size_t start = at;
  int count = 0;
  while (at < path.size() && std::isdigit(static_cast<unsigned char>(path[at]))) {
    count = count * 10 + (path[at++] - '0');
    if (count > 1'000'000) return std::nullopt;
  }
  if (at == start) return std::nullopt;
  return count;
}

}  // namespace

software_page::software_page() { set_screen_mode(); }

// ---- Screen ----

void software_page::set_screen_mode() {
  foreground_ = 15;
  background_ = 0;
  drawing_colour_ = 15;
  clear_screen();
}

void software_page::clear_screen() {
  // The text cursor returns to row 1, column 1 and the graphics cursor to the centre, (160, 100).
  pixels_.fill(static_cast<std::uint8_t>(background_));
  cursor_row_ = 1;
  cursor_column_ = 1;
  graphics_x_ = screen_width / 2;
  graphics_y_ = screen_height / 2;
}

void software_page::set_colors(int foreground, int background) {
  // Only the low byte is kept, so 256 becomes 0 and -1 becomes 255.
  foreground_ = foreground & 0xFF;
  background_ = background & 0xFF;
}

void software_page::set_pixel(int x, int y, int colour) {
  if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
  pixels_[y * screen_width + x] = static_cast<std::uint8_t>(colour);
}

void software_page::make_frame(frame_pixels& frame) const {
  // Built once, on the first call: alpha 0xFF in the top byte, red in the lowest.
  static const std::array<std::uint32_t, 256> packed = [] {
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) {
      const rgb& c = default_palette()[i];
      colours[i] = 0xFF000000u | (std::uint32_t{c.blue} << 16) | (std::uint32_t{c.green} << 8) | c.red;
    }
    return colours;
  }();
  for (std::size_t i = 0; i < pixels_.size(); ++i) frame[i] = packed[pixels_[i]];
}

// ---- Text ----

bool software_page::locate_cursor(int row, int column) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return false;
  cursor_row_ = row;
  cursor_column_ = column;
  return true;
}

void software_page::fit_print_line(std::string_view piece) {
  const int length = static_cast<int>(piece.size());
  // Moves down only when the row already holds text and the piece would pass column 40. At column
  // 35 a 7-character piece (34 + 7 = 41) moves down, while a 6-character one stays.
  if (cursor_column_ != 1 && cursor_column_ - 1 + length > text_columns) next_row();
}

void software_page::print_text(std::string_view text, bool new_line) {
  for (char c : text) put_character(static_cast<std::uint8_t>(c));
  if (new_line) next_row();
}

void software_page::erase_last_character() {
  if (cursor_column_ > 1) {
    --cursor_column_;
  } else if (cursor_row_ > 1) {
    --cursor_row_;
    cursor_column_ = text_columns;
  } else {
    return;
  }
  // put_character advances the cursor, so it is stepped back onto the cleared cell.
  put_character(' ');
  --cursor_column_;
}

void software_page::put_character(std::uint8_t character) {
  // Wrapping waits for the next character, so a full row leaves the cursor at column 41 without
  // scrolling yet.
  if (cursor_column_ > text_columns) next_row();
  const int left = (cursor_column_ - 1) * cell_size;
  const int top = (cursor_row_ - 1) * cell_size;
  for (int row = 0; row < cell_size; ++row) {
    // Eight bytes per glyph, with the high bit as the leftmost pixel. Unlit pixels are painted in
    // the background colour.
    const std::uint8_t bits = cp437_font[character * cell_size + row];
    for (int column = 0; column < cell_size; ++column) {
      const bool lit = (bits & (0x80 >> column)) != 0;
      set_pixel(left + column, top + row, lit ? foreground_ : background_);
    }
  }
  ++cursor_column_;
}

void software_page::next_row() {
  cursor_column_ = 1;
  if (cursor_row_ < text_rows) {
    ++cursor_row_;
  } else {
    scroll_up();
  }
}

void software_page::scroll_up() {
  // One text row is 320 x 8 = 2,560 bytes; the text cursor stays on row 25.
  const std::size_t row_bytes = std::size_t{screen_width} * cell_size;
  std::copy(pixels_.begin() + row_bytes, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - row_bytes, pixels_.end(), static_cast<std::uint8_t>(background_));
}

// ---- Drawing ----

void software_page::plot_point(float x, float y, int colour) {
  // Halves go to the even neighbour (the default rounding mode).
  graphics_x_ = to_coordinate(std::nearbyint(double{x}));
  graphics_y_ = to_coordinate(std::nearbyint(double{y}));
  drawing_colour_ = colour & 0xFF;
  set_pixel(graphics_x_, graphics_y_, drawing_colour_);
}

void software_page::draw_line_to(int x, int y) {
  // The game's paths move along one axis at a time; a general line is stepped all the same.
  const int dx = std::abs(x - graphics_x_);
  // An integer stepper for every direction that plots both ends: from (0, 0) to (3, 0) it sets x =
  // 0 to 3.
  const int dy = -std::abs(y - graphics_y_);
  const int step_x = graphics_x_ < x ? 1 : -1;
  const int step_y = graphics_y_ < y ? 1 : -1;
  int error = dx + dy;
  int px = graphics_x_;
  int py = graphics_y_;
  while (true) {
    set_pixel(px, py, drawing_colour_);
    if (px == x && py == y) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += step_x;
    }
    if (twice <= dx) {
      error += dx;
      py += step_y;
    }
  }
  graphics_x_ = x;
  graphics_y_ = y;
}

bool software_page::draw_path(std::string_view path) {
  std::size_t at = 0;
  while (at < path.size()) {
    // Digits must follow each letter directly, so lowercase letters or spaces are refused. Moves
    // drawn before a refusal stay, and an empty path succeeds.
    const char command = path[at++];
    const std::optional<int> count = read_count(path, at);
    if (!count) return false;
    const int distance = *count;  // at most a million: the sums below stay far inside an int
    switch (command) {
      case 'R': draw_line_to(to_coordinate(graphics_x_ + distance), graphics_y_); break;
      case 'L': draw_line_to(to_coordinate(graphics_x_ - distance), graphics_y_); break;
      case 'D': draw_line_to(graphics_x_, to_coordinate(graphics_y_ + distance)); break;
      case 'U': draw_line_to(graphics_x_, to_coordinate(graphics_y_ - distance)); break;
      default: return false;
    }
  }
  return true;
}

void software_page::plot_circle_point(int cx, int cy, int dx, int dy, int colour) {
  set_pixel(cx + dx, cy - dy, colour);
  set_pixel(cx - dx, cy - dy, colour);
  set_pixel(cx - dx, cy + dy, colour);
  set_pixel(cx + dx, cy + dy, colour);
}

void software_page::draw_circle(float x, float y, float radius, int colour) {
  struct point {
    int dx, dy;
  };
  const int cx = to_coordinate(std::round(double{x}));  // halves away from zero
  const int cy = to_coordinate(std::round(double{y}));
  const double r = radius;
  const double ry = r * 0.8333333333333334;  // the screen's aspect
  // Covers a quarter turn: radius 10 gives 2π·10/4 + 0.5 = 16.2, so 16 steps of π/32. (c, s)
  // advances by a rotation recurrence rather than a fresh cos and sin each step.
  const int steps = static_cast<int>(2 * std::numbers::pi * r / 4 + 0.5);
  colour &= 0xFF;

  // A radius under about 0.32, or a negative one, gives no steps and plots only the centre.
  if (steps > 0) {
    const double delta = (std::numbers::pi / 2) / steps;
    const double cos_delta = std::cos(delta);
    const double sin_delta = std::sin(delta);
    double c = 1;
    double s = 0;
    auto point_at = [&] { return point{static_cast<int>(c * r + 0.5), static_cast<int>(s * ry + 0.5)}; };
    auto turn = [&] {
      const double next_c = c * cos_delta - s * sin_delta;
      const double next_s = s * cos_delta + c * sin_delta;
      c = next_c;
      s = next_s;
    };

    point previous = point_at();
    point last_plotted = previous;
    plot_circle_point(cx, cy, previous.dx, previous.dy, colour);
    for (int k = 1; k <= steps; ++k) {
      turn();
      const point current = point_at();
      // A point is plotted only once the next lies over a pixel from the last plotted, thinning
      // the arc to a connected chain; the final point follows the loop.
      if (std::abs(current.dx - last_plotted.dx) > 1 || std::abs(current.dy - last_plotted.dy) > 1) {
        plot_circle_point(cx, cy, previous.dx, previous.dy, colour);
        last_plotted = previous;
      }
      previous = current;
    }
    plot_circle_point(cx, cy, previous.dx, previous.dy, colour);
  } else {
    set_pixel(cx, cy, colour);
  }

  // The graphics cursor always moves to the centre. The drawing colour changes only when the
  // circle's box, its radii plus one, touches the page.
  graphics_x_ = cx;
  graphics_y_ = cy;
  const int reach_x = static_cast<int>(r) + 1;
  const int reach_y = static_cast<int>(ry) + 1;
  const bool wholly_off = cx + reach_x < 0 || cx - reach_x >= screen_width || cy + reach_y < 0 ||
                          cy - reach_y >= screen_height;
  if (!wholly_off) drawing_colour_ = colour;
}
