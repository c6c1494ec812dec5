/*
 * Recognises text on the page by comparing each 8 x 8 cell pixel for pixel against the CP437
 * font's glyphs drawn in the given colours. Characters are tried in a fixed order and the first
 * exact match wins. A row is read by repeating this for each of its columns, so the wrong colour
 * pair makes every cell fail.
 */
#include "tests/support/text_reader.h"

#include <array>
#include <cstdint>

#include "platform/font_cp437.h"

namespace {

// The order in which glyphs are tried, so that of several matching glyphs the one a test most
// likely printed wins: the space, the rest of printable ASCII, then everything else.
constexpr std::array<int, 256> trial_order = [] {
  std::array<int, 256> order{};
  std::size_t at = 0;
  for (int character = 0x20; character <= 0x7E; ++character) order[at++] = character;
  for (int character = 0; character < 0x20; ++character) order[at++] = character;
  for (int character = 0x7F; character <= 0xFF; ++character) order[at++] = character;
  return order;
}();

bool cell_shows(const page_pixels& page, int row, int column, int character, int foreground, int background) {
  // Rows and columns count from 1, so cell (1, 1) starts at pixel (0, 0).
  const int left = (column - 1) * cell_size;
  const int top = (row - 1) * cell_size;
  for (int y = 0; y < cell_size; ++y) {
    const std::uint8_t bits = cp437_font[character * cell_size + y];
    for (int x = 0; x < cell_size; ++x) {
      // Bit 7 is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01.
      const int expected = (bits & (0x80 >> x)) != 0 ? foreground : background;
      if (page[(top + y) * screen_width + left + x] != expected) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<char> read_cell(const page_pixels& page, int row, int column, int foreground, int background) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return std::nullopt;
  for (int character : trial_order) {
    if (cell_shows(page, row, column, character, foreground, background)) return static_cast<char>(character);
  }
  return std::nullopt;
}

std::string read_row(const page_pixels& page, int row, int foreground, int background) {
  std::string text;
  for (int column = 1; column <= text_columns; ++column) {
    text += read_cell(page, row, column, foreground, background).value_or('?');
  }
  return text;
}
