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
  // std::string::resize adds blanks up to text_columns, and would cut a longer text to that width.
  text.resize(text_columns, ' ');
  return text;
}

// Packs the cursor into one number, row * 100 + column: row 4, column 12 gives 412.
int cursor_of(const software_page& page) { return page.cursor_row() * 100 + page.cursor_column(); }

bool all_pixels_are(const software_page& page, int colour) {
  return std::all_of(page.pixels().begin(), page.pixels().end(), [&](int pixel) { return pixel == colour; });
}

// A page as the game plays on it: white text on brown.
class text : public ::testing::Test {
 protected:
  // The colours are set before clearing because clear_screen fills the page with the background
  // colour, giving every test a brown page with white text.
  text() {
    page.set_colors(15, 6);
    page.clear_screen();
  }
  // Reads row r as white on brown, the fixture's colours; rows printed in other colours are read
  // with read_row directly.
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
  // 101 is row 1, column 1.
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
  // The graphics cursor goes to (160, 100), the middle of a page of 40 x 25 cells of 8 pixels.
  EXPECT_EQ(page.graphics_x(), 160);
  EXPECT_EQ(page.graphics_y(), 100);
}

TEST_F(text, set_colors_changes_nothing_already_on_the_page) {
  page.print_text("BEFORE", false);
  const page_pixels before = page.pixels();
  // set_colors changes only what is printed later, so the page's pixels must match the copy taken
  // before.
  page.set_colors(4, 2);
  EXPECT_EQ(page.pixels(), before);
  page.print_text("AFTER", false);
  EXPECT_EQ(row(1).substr(0, 6), "BEFORE");
  // "AFTER" starts at index 6, column 7, right after "BEFORE", and reads only in the new colours 4
  // on 2.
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
    // Column c covers x 8(c - 1) to 8c - 1 and row r covers y 8(r - 1) to 8r - 1, so columns 5 to
    // 8 of row 3 give x 32..63 and y 16..23; x 31, x 64, y 15 and y 24 are the first pixels
    // outside.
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
  // "AB" printed from column 10 fills columns 10 and 11, so the cursor stands at column 12: 412.
  EXPECT_EQ(cursor_of(page), 412);
  page.print_text("CD", true);
  // With a line end the cursor goes to column 1 of the next row after the text, 501.
  EXPECT_EQ(cursor_of(page), 501);
  page.print_text("", true);  // only moves the cursor
  EXPECT_EQ(cursor_of(page), 601);
  page.print_text("E", false);
  // Row 4 keeps nine blank cells before "AB", then "CD" printed with the line end.
  EXPECT_EQ(row(4), padded(std::string(9, ' ') + "ABCD"));
  EXPECT_EQ(row(5), padded(""));
  EXPECT_EQ(row(6), padded("E"));
}

TEST_F(text, wraps_after_column_40_and_scrolls_at_the_bottom_of_the_page) {
  // Each step places the cursor (unless row is 0), sets the background, prints, and leaves the
  // cursor as given (row * 100 + column; column 41 after a full row).
  struct print_step {
    int row, column;
    int background;
    std::string text;
    bool new_line;
    int cursor_after;
  };
  struct shown_row {
    int row;
    std::string text;
    int background = 6;
  };
  struct print_case {
    const char* name;
    std::vector<print_step> steps;
    std::vector<shown_row> shown;  // every other row is blank on brown
  };
  const std::string full(40, 'X');
  // In the first case "ABC" fills columns 38 to 40 of row 5, "DE" wraps to columns 1 and 2 of row
  // 6, and the cursor ends at column 3: 603.
  const std::vector<print_case> cases{
      {"text wraps after column 40",
       {{5, 38, 6, "ABCDE", false, 603}},
       {{5, std::string(37, ' ') + "ABC"}, {6, "DE"}}},
      {"a full row then the line end moves down one row, not two",
       {{0, 0, 6, full, false, 141},
        {0, 0, 6, "", true, 201},
        {0, 0, 6, full, true, 301},
        {0, 0, 6, "NEXT", false, 305}},
       {{1, full}, {2, full}, {3, "NEXT"}}},
      // The row that comes in takes the background colour of the moment.
      {"the line end on row 25 scrolls the page up one row",
       {{1, 1, 6, "TOP", false, 104},
        {2, 1, 6, "SECOND", false, 207},
        {25, 1, 6, "BOTTOM", false, 2507},
        {0, 0, 1, "", true, 2501}},
       {{1, "SECOND"}, {24, "BOTTOM"}, {25, "", 1}}},
      {"wrapping past the last cell scrolls too",
       {{25, 39, 6, "XYZ", false, 2502}},
       {{24, std::string(38, ' ') + "XY"}, {25, "Z"}}},
  };
  for (const print_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's page is shared by every case, so each starts by clearing it to brown.
    page.set_colors(15, 6);
    page.clear_screen();
    for (const print_step& step : c.steps) {
      if (step.row != 0) page.locate_cursor(step.row, step.column);
      // The background is set on each step, so the last step of the scrolling case brings in row
      // 25 blank in colour 1.
      page.set_colors(15, step.background);
      page.print_text(step.text, step.new_line);
      EXPECT_EQ(cursor_of(page), step.cursor_after) << "after \"" << step.text << "\"";
    }
    for (int r = 1; r <= text_rows; ++r) {
      const auto shown = std::find_if(c.shown.begin(), c.shown.end(), [&](const shown_row& s) { return s.row == r; });
      // A row that no entry names is expected blank on brown; where names repeat, find_if takes
      // the first.
      const shown_row expected = shown != c.shown.end() ? *shown : shown_row{r, ""};
      EXPECT_EQ(read_row(page.pixels(), r, 15, expected.background), padded(expected.text)) << "row " << r;
    }
  }
}

TEST_F(text, locate_cursor_moves_the_next_character_to_that_cell) {
  page.locate_cursor(25, 40);
  page.print_text("Q", false);
  page.locate_cursor(1, 1);
  page.print_text("P", false);
  // "Q" is still read in the last cell, so printing there moved the cursor without scrolling the
  // page.
  EXPECT_EQ(read_cell(page.pixels(), 25, 40, 15, 6), 'Q');
  EXPECT_EQ(read_cell(page.pixels(), 1, 1, 15, 6), 'P');
  // "P" lands at column 1 and leaves the cursor at column 2: 102.
  EXPECT_EQ(cursor_of(page), 102);
}

// fit_print_line only chooses the row: the cursor stays where it is unless the cursor is past
// column 1 and (column - 1) + length exceeds 40, and then it goes to column 1 of the next row.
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
    // Printing column - 1 dots from column 1 places the cursor at that column; 40 dots leave it at
    // 41.
    page.print_text(std::string(c.column - 1, '.'), false);
    page.fit_print_line(std::string(c.length, 'x'));
    EXPECT_EQ(cursor_of(page), c.cursor_after) << "column " << c.column << ", length " << c.length;
  }
}

TEST(number_to_text, a_space_or_a_minus_sign_then_the_digits) {
  const std::vector<std::pair<float, std::string>> cases{
      {300, " 300"}, {7, " 7"}, {0, " 0"}, {-5, "-5"}, {200, " 200"}, {125, " 125"}, {16777216, " 16777216"},
  };
  // Zero and positive values get a leading space, negative ones a minus sign, and 16,777,216
  // prints all its digits.
  for (const auto& [value, expected] : cases) EXPECT_EQ(platform::number_to_text(value), expected) << value;
}
TEST(platform_text, a_cell_outside_the_grid_is_an_illegal_function_call_that_leaves_the_cursor) {
  // Each pair is outside the grid of 25 rows by 40 columns on at least one side, from row 0 or 26
  // to column 0 or 41.
  const std::vector<std::pair<int, int>> outside{{0, 1}, {26, 1}, {1, 0}, {1, 41}, {26, 41}, {-1, 20}};
  for (const auto& [row, column] : outside) {
    headless_platform p;
    p.locate_cursor(3, 4);
    p.locate_cursor(row, column);
    // Exactly one error is recorded per bad call, numbered 5, and the cursor keeps the cell (3, 4)
    // placed before it: 304.
    ASSERT_EQ(p.errors.size(), 1u) << row << ", " << column;
    EXPECT_EQ(p.errors[0].number, 5);
    EXPECT_EQ(cursor_of(p.page()), 304) << row << ", " << column;
  }
  headless_platform p;
  // The bottom-right cell is the last legal one: it moves the cursor and records no error.
  p.locate_cursor(25, 40);
  EXPECT_EQ(cursor_of(p.page()), 2540);
  EXPECT_TRUE(p.errors.empty());
}
