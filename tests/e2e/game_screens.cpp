#include "tests/e2e/game_screens.h"

#include <cstdlib>

#include "tests/support/text_reader.h"

namespace {

constexpr int status_rows_bottom = 2 * cell_size;  // the first pixel row below the status rows

std::optional<int> number_after(const std::string& row, const std::string& label) {
  const auto at = row.find(label);
  if (at == std::string::npos) return std::nullopt;
  // The number ends the row: a cell that a bug covers makes it unreadable, not another number.
  const std::string rest = row.substr(at + label.size());
  if (rest.size() < 2 || rest[0] != ' ' || rest.find_first_not_of("0123456789", 1) != std::string::npos)
    return std::nullopt;
  return std::atoi(rest.c_str() + 1);
}

}  // namespace

std::string row_text(const page_reading& page, int row, int foreground, int background) {
  std::string text = read_row(page.pixels, row, foreground, background);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool only_text_rows_lit(const page_reading& page, int rows) {
  for (int y = rows * cell_size; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (page.colour(x, y) != black) return false;
  return true;
}

bool shows_title(const page_reading& page) {
  return row_text(page, 1, white, black) == "MOLDERHOLT" && row_text(page, 2, white, black) == "KILL 125 BUGS TO WIN" &&
         row_text(page, 3, white, black) == "PRESS ANY KEY TO PLAY GAME";
}

std::string status_row_from_column_2(const page_reading& page, int row) {
  const std::string text = row_text(page, row, white, brown);
  return text.empty() ? text : text.substr(1);
}

bool shows_play(const page_reading& page) {
  return status_row_from_column_2(page, 1).starts_with("MMO: 300 | CASTLE WALLS:") &&
         status_row_from_column_2(page, 2).starts_with("UGS LEFT TO KILL:");
}

std::optional<int> castle_walls_shown(const page_reading& page) {
  return number_after(status_row_from_column_2(page, 1), "| CASTLE WALLS:");
}

std::optional<int> bugs_left_shown(const page_reading& page) {
  return number_after(status_row_from_column_2(page, 2), "UGS LEFT TO KILL:");
}

bool shows_loss_prompt(const page_reading& page) {
  return row_text(page, 1, red, black) == "Your castle has been eaten up!!" &&
         row_text(page, 2, red, black) == "GAME OVER :(" && row_text(page, 3, red, black) == "?";
}

std::optional<page_point> player_position(const page_reading& page) {
  return centre_of_colour(page.pixels, red, 90, 90, 160, 160);
}

std::vector<page_point> shot_pixels(const page_reading& page) {
  std::vector<page_point> found;
  for (int y = status_rows_bottom; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (page.colour(x, y) == white) found.push_back({x, y});
  return found;
}
