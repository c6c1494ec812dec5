// The two status rows, cell by cell.
#include <gtest/gtest.h>

#include "game/frame_steps.h"
#include "platform/font_cp437.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/text_reader.h"

namespace {

// The ghost bugs of never-spawned slots stand at (0, 0) and cover this corner of the first cells.
bool under_ghosts(int x, int y) { return x <= 5 && y <= 9; }

// The pixels of a first-column cell that the ghosts leave alone show `character` in 15 on 6.
void expect_first_cell_outside_ghosts(const page_pixels& page, int row, char character) {
  // Cell row `row` starts at pixel line (row - 1) * cell_size, and font line y of `character` sits
  // at index character * cell_size + y, read as unsigned so bytes above 127 index forward.
  for (int y = 0; y < cell_size; ++y) {
    const int page_y = (row - 1) * cell_size + y;
    const std::uint8_t bits = cp437_font[static_cast<unsigned char>(character) * cell_size + y];
    for (int x = 0; x < cell_size; ++x) {
      if (under_ghosts(x, page_y)) continue;
      // The font byte's high bit is the cell's leftmost pixel: a byte of 0x80 lights x 0 only, so
      // that pixel must read 15 and the rest 6.
      const int expected = (bits & (0x80 >> x)) != 0 ? 15 : 6;
      EXPECT_EQ(pixel_at(page, x, page_y), expected) << "at (" << x << ", " << page_y << ")";
    }
  }
}

}  // namespace

TEST(status_rows, first_frame_of_play_shows_both_rows_white_on_brown) {
  headless_platform p;
  p.press_at(0, 0, 'q');
  play_frames(p, 1);
  // Frame 0 is the title; index 1 is the first picture drawn after the key.
  const page_pixels& first = p.frames()[1].pixels;
  const std::string first_row = "AMMO: 300 | CASTLE WALLS: 200 ";
  const std::string second_row = "BUGS LEFT TO KILL: 125 ";
  // The lengths pin the trailing blank after each number as part of the row's text.
  ASSERT_EQ(first_row.size(), 30u);
  ASSERT_EQ(second_row.size(), 23u);
  // Column 1 is skipped here because the ghosts cover part of its cell; the helper checks that
  // cell pixel by pixel below.
  EXPECT_EQ(read_row(first, 1, 15, 6).substr(1), full_row(first_row).substr(1));
  EXPECT_EQ(read_row(first, 2, 15, 6).substr(1), full_row(second_row).substr(1));
  expect_first_cell_outside_ghosts(first, 1, 'A');
  expect_first_cell_outside_ghosts(first, 2, 'B');
}

TEST(status_rows, shorten_as_the_numbers_lose_digits) {
  struct row_case {
    float castle_walls, bugs_left;
    const char* first_row;
    const char* second_row;
  };
  // Each step drops one digit from both numbers, so each row shortens by one cell while keeping
  // its trailing blank.
  const row_case cases[] = {
      {200, 125, "AMMO: 300 | CASTLE WALLS: 200 ", "BUGS LEFT TO KILL: 125 "},
      {45, 60, "AMMO: 300 | CASTLE WALLS: 45 ", "BUGS LEFT TO KILL: 60 "},
      {7, 9, "AMMO: 300 | CASTLE WALLS: 7 ", "BUGS LEFT TO KILL: 9 "},
      {1, 1, "AMMO: 300 | CASTLE WALLS: 1 ", "BUGS LEFT TO KILL: 1 "},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.first_row);
    headless_platform p;
    prepare_play_page(p);
    // A fresh game_state has no ghosts drawn, so unlike the first test the whole row, column 1
    // included, is compared.
    game_state game;
    game.ammo = 300;
    game.castle_walls = c.castle_walls;
    game.bugs_left = c.bugs_left;
    draw_status_rows(game, p);
    EXPECT_EQ(read_row(p.page().pixels(), 1, 15, 6), full_row(c.first_row));
    EXPECT_EQ(read_row(p.page().pixels(), 2, 15, 6), full_row(c.second_row));
    EXPECT_EQ(pixels_of_colour(p.page().pixels(), 6, {0, 16, screen_width - 1, screen_height - 1}).size(),
              std::size_t{screen_width} * (screen_height - 16));
    // The second row ends with a line end, leaving the cursor at column 1 of row 3.
    EXPECT_EQ(p.page().cursor_row(), 3);
    EXPECT_EQ(p.page().cursor_column(), 1);
    EXPECT_TRUE(p.errors.empty());
  }
}
