// Text on the page's 40 x 25 cells, read back through the font with the colours it was printed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/text_reader.h"

namespace {

// Pads a row's text with the blank cells after it.
std::string padded(std::string text) {
  text.resize(text_columns, ' ');
  return text;
}

int cursor_of(const software_page& page) { return page.cursor_row() * 100 + page.cursor_column(); }

bool all_pixels_are(const software_page& page, int colour) {
  return std::all_of(page.pixels().begin(), page.pixels().end(), [&](int pixel) { return pixel == colour; });
}

// A page as the game plays on it: white text on brown.
class text : public ::testing::Test {
 protected:
  text() {
    page.set_colors(15, 6);
    page.clear_screen();
  }
  std::string row(int r) const { return read_row(page.pixels(), r, 15, 6); }
  software_page page;
};

}  // namespace

TEST_F(text, screen_mode_gives_a_black_page_with_white_on_black_text_and_the_cursor_home) {
  page.locate_cursor(7, 9);
  page.print_text("OLD", false);
  page.plot_point(3, 3, 4);
  page.set_screen_mode();
  EXPECT_TRUE(all_pixels_are(page, 0));
  EXPECT_EQ(page.foreground(), 15);
  EXPECT_EQ(page.background(), 0);
  EXPECT_EQ(cursor_of(page), 101);
  page.print_text("HI", false);
  EXPECT_EQ(read_row(page.pixels(), 1, 15, 0), padded("HI"));
}

TEST_F(text, clear_screen_fills_with_the_background_and_sends_both_cursors_home) {
  page.locate_cursor(20, 30);
  page.print_text("SOMETHING", true);
  page.plot_point(10, 20, 2);
  page.set_colors(15, 1);
  page.clear_screen();
  EXPECT_TRUE(all_pixels_are(page, 1));
  EXPECT_EQ(cursor_of(page), 101);
  EXPECT_EQ(page.graphics_x(), 160);
  EXPECT_EQ(page.graphics_y(), 100);
}

TEST_F(text, set_colors_changes_nothing_already_on_the_page) {
  page.print_text("BEFORE", false);
  const page_pixels before = page.pixels();
  page.set_colors(4, 2);
  EXPECT_EQ(page.pixels(), before);
  page.print_text("AFTER", false);
  EXPECT_EQ(row(1).substr(0, 6), "BEFORE");
  EXPECT_EQ(read_row(page.pixels(), 1, 4, 2).substr(6, 5), "AFTER");
}

TEST_F(text, each_character_fills_its_whole_cell_in_the_text_colours) {
  page.set_colors(15, 0);
  page.clear_screen();  // black page
  page.set_colors(4, 1);
  page.locate_cursor(3, 5);
  page.print_text("Ab \xDB", false);  // the full block lights every pixel, the space none
  EXPECT_EQ(read_cell(page.pixels(), 3, 5, 4, 1), 'A');
  EXPECT_EQ(read_cell(page.pixels(), 3, 6, 4, 1), 'b');
  EXPECT_EQ(read_cell(page.pixels(), 3, 7, 4, 1), ' ');
  EXPECT_EQ(read_cell(page.pixels(), 3, 8, 4, 1), '\xDB');
  // The cells cover x 32..63 at y 16..23; the page around them is untouched.
  for (int y = 15; y <= 24; ++y) {
    EXPECT_EQ(page.pixel(31, y), 0);
    EXPECT_EQ(page.pixel(64, y), 0);
  }
  for (int x = 31; x <= 64; ++x) {
    EXPECT_EQ(page.pixel(x, 15), 0);
    EXPECT_EQ(page.pixel(x, 24), 0);
  }
}

TEST_F(text, print_text_advances_along_the_row_and_the_line_end_goes_to_column_1_of_the_next) {
  page.locate_cursor(4, 10);
  page.print_text("AB", false);
  EXPECT_EQ(cursor_of(page), 412);
  page.print_text("CD", true);
  EXPECT_EQ(cursor_of(page), 501);
  page.print_text("", true);  // only moves the cursor
  EXPECT_EQ(cursor_of(page), 601);
  page.print_text("E", false);
  EXPECT_EQ(row(4), padded(std::string(9, ' ') + "ABCD"));
  EXPECT_EQ(row(5), padded(""));
  EXPECT_EQ(row(6), padded("E"));
}

TEST_F(text, text_wraps_after_column_40) {
  page.locate_cursor(5, 38);
  page.print_text("ABCDE", false);
  EXPECT_EQ(row(5), padded(std::string(37, ' ') + "ABC"));
  EXPECT_EQ(row(6), padded("DE"));
  EXPECT_EQ(cursor_of(page), 603);
}

TEST_F(text, a_full_row_then_the_line_end_moves_down_one_row_not_two) {
  const std::string full(40, 'X');
  page.print_text(full, false);
  page.print_text("", true);
  EXPECT_EQ(cursor_of(page), 201);
  page.print_text(full, true);
  EXPECT_EQ(cursor_of(page), 301);
  page.print_text("NEXT", false);
  EXPECT_EQ(row(1), full);
  EXPECT_EQ(row(2), full);
  EXPECT_EQ(row(3), padded("NEXT"));
}

TEST_F(text, the_line_end_on_row_25_scrolls_the_page_up_one_row) {
  page.print_text("TOP", false);
  page.locate_cursor(2, 1);
  page.print_text("SECOND", false);
  page.locate_cursor(25, 1);
  page.print_text("BOTTOM", false);
  page.set_colors(15, 1);  // the row that comes in takes the background colour of the moment
  page.print_text("", true);

  EXPECT_EQ(cursor_of(page), 2501);
  EXPECT_EQ(row(1), padded("SECOND"));
  EXPECT_EQ(row(24), padded("BOTTOM"));
  EXPECT_EQ(read_row(page.pixels(), 25, 15, 1), padded(""));
  for (int r = 2; r <= 23; ++r) EXPECT_EQ(row(r), padded("")) << "row " << r;
}

TEST_F(text, wrapping_past_the_last_cell_scrolls_too) {
  page.locate_cursor(25, 39);
  page.print_text("XYZ", false);
  EXPECT_EQ(row(24), padded(std::string(38, ' ') + "XY"));
  EXPECT_EQ(row(25), padded("Z"));
  EXPECT_EQ(cursor_of(page), 2502);
}

TEST_F(text, locate_cursor_moves_the_next_character_to_that_cell) {
  page.locate_cursor(25, 40);
  page.print_text("Q", false);
  page.locate_cursor(1, 1);
  page.print_text("P", false);
  EXPECT_EQ(read_cell(page.pixels(), 25, 40, 15, 6), 'Q');
  EXPECT_EQ(read_cell(page.pixels(), 1, 1, 15, 6), 'P');
  EXPECT_EQ(cursor_of(page), 102);
}

TEST_F(text, fit_print_line_starts_a_new_row_only_for_a_piece_that_does_not_fit) {
  struct fit_case {
    int column;  // where the cursor stands; 41 after a full row
    int length;
    int cursor_after;
  };
  const std::vector<fit_case> cases{
      {1, 45, 301},   // column 1: never, however long
      {1, 0, 301},
      {30, 11, 330},  // 29 + 11 = 40 still fits
      {30, 12, 401},
      {40, 1, 340},
      {40, 2, 401},
      {41, 1, 401},
      {41, 0, 341},  // an empty piece always fits
  };
  for (const fit_case& c : cases) {
    page.locate_cursor(3, 1);
    page.print_text(std::string(c.column - 1, '.'), false);
    page.fit_print_line(std::string(c.length, 'x'));
    EXPECT_EQ(cursor_of(page), c.cursor_after) << "column " << c.column << ", length " << c.length;
  }
}

TEST(number_to_text, a_space_or_a_minus_sign_then_the_digits) {
  const std::vector<std::pair<float, std::string>> cases{
      {300, " 300"}, {7, " 7"}, {0, " 0"}, {-5, "-5"}, {200, " 200"}, {125, " 125"}, {16777216, " 16777216"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(platform::number_to_text(value), expected) << value;
}

TEST(platform_text, status_row_pieces_print_through_the_platform) {
  headless_platform p;
  p.set_screen_mode();
  p.set_colors(15, 6);
  p.clear_screen();
  p.locate_cursor(1, 1);
  for (std::string piece : {std::string("AMMO:"), p.number_to_text(300) + " ", std::string("| CASTLE WALLS:"),
                            p.number_to_text(200) + " "}) {
    p.fit_print_line(piece);
    p.print_text(piece, false);
  }
  p.print_text("", true);
  EXPECT_EQ(read_row(p.page().pixels(), 1, 15, 6), padded("AMMO: 300 | CASTLE WALLS: 200 "));
  EXPECT_EQ(p.page().cursor_row(), 2);
  EXPECT_TRUE(p.errors.empty());
}

TEST(platform_text, a_cell_outside_the_grid_is_an_illegal_function_call_that_leaves_the_cursor) {
  const std::vector<std::pair<int, int>> outside{{0, 1}, {26, 1}, {1, 0}, {1, 41}, {26, 41}, {-1, 20}};
  for (const auto& [row, column] : outside) {
    headless_platform p;
    p.locate_cursor(3, 4);
    p.locate_cursor(row, column);
    ASSERT_EQ(p.errors.size(), 1u) << row << ", " << column;
    EXPECT_EQ(p.errors[0].number, 5);
    EXPECT_EQ(cursor_of(p.page()), 304) << row << ", " << column;
  }
  headless_platform p;
  p.locate_cursor(25, 40);
  EXPECT_EQ(cursor_of(p.page()), 2540);
  EXPECT_TRUE(p.errors.empty());
}
