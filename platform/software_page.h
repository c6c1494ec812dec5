// The software page: 320 x 200 palette indexes with the text grid and the drawing cursor on top.
//
// Every platform implementation draws through this one class; it knows nothing of windows,
// threads or sound.  Clipping happens in exactly one place, `set_pixel`.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;
inline constexpr int text_columns = 40;
inline constexpr int text_rows = 25;
inline constexpr int cell_size = 8;

using page_pixels = std::array<std::uint8_t, screen_width * screen_height>;
// A finished frame: one 32-bit pixel a page pixel, bytes red, green, blue, alpha in memory order.
using frame_pixels = std::array<std::uint32_t, screen_width * screen_height>;

struct rgb {
  std::uint8_t red, green, blue;
};
// The standard VGA 256-colour default palette, its 6-bit DAC values scaled to 8 bits.
const std::array<rgb, 256>& default_palette();

class software_page {
 public:
  software_page();

  // Screen.
  void set_screen_mode();
  void clear_screen();
  void set_colors(int foreground, int background);

  // Text.
  // False, leaving the cursor where it is, for a cell outside the 40 x 25 grid.
  bool locate_cursor(int row, int column);
  void fit_print_line(std::string_view piece);
  void print_text(std::string_view text, bool new_line);
  // Line input's Backspace: the cursor steps back one cell (to the end of the row above from
  // column 1) and that cell is cleared to the background colour.
  void erase_last_character();

  // Drawing.  A path is moves R, D, L and U, each with its pixel count; `draw_path` returns false,
  // drawing nothing further, at anything else.
  void plot_point(float x, float y, int colour);
  void draw_circle(float x, float y, float radius, int colour);
  bool draw_path(std::string_view path);

  // What the page holds.
  std::uint8_t pixel(int x, int y) const { return pixels_[y * screen_width + x]; }
  const page_pixels& pixels() const { return pixels_; }
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int graphics_x() const { return graphics_x_; }
  int graphics_y() const { return graphics_y_; }
  int drawing_colour() const { return drawing_colour_; }

  // The page coloured through the palette.
  void make_frame(frame_pixels& frame) const;

 private:
  void set_pixel(int x, int y, int colour);
  void put_character(std::uint8_t character);
  void next_row();
  void scroll_up();
  void draw_line_to(int x, int y);
  void plot_circle_point(int cx, int cy, int dx, int dy, int colour);

  page_pixels pixels_{};
  int cursor_row_ = 1;     // 1 to 25
  int cursor_column_ = 1;  // 1 to 41; 41 means the row is full and the next character wraps
  int foreground_ = 15;
  int background_ = 0;
  int graphics_x_ = 160;
  int graphics_y_ = 100;
  int drawing_colour_ = 15;
};
