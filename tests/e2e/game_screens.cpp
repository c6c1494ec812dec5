#include "tests/e2e/game_screens.h"

#include <cstdlib>

#include "tests/support/text_reader.h"

namespace {

constexpr int status_rows_bottom = 2 * cell_size;  // the first pixel row below the status rows

// The number printed from `column` to the end of its row: a space, then the digits.  It is read
// by place, so that a bug over the label does not hide it; a bug over one of its own cells makes
// it unreadable rather than another number.
std::optional<int> number_from_column(const page_reading& page, int row, int column) {
  const std::string text = row_text(page, row, white, brown);
  if (static_cast<int>(text.size()) < column + 1) return std::nullopt;
  const std::string piece = text.substr(static_cast<std::size_t>(column - 1));
  if (piece[0] != ' ' || piece.find_first_not_of("0123456789", 1) != std::string::npos) return std::nullopt;
  return std::atoi(piece.c_str() + 1);
}

// Where the numbers begin: after "AMMO: 300 | CASTLE WALLS:" and after "BUGS LEFT TO KILL:".
constexpr int walls_column = 26, bugs_left_column = 19;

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
  return number_from_column(page, 1, walls_column);
}

std::optional<int> bugs_left_shown(const page_reading& page) {
  return number_from_column(page, 2, bugs_left_column);
}

bool shows_loss_prompt(const page_reading& page) {
  return row_text(page, 1, red, black) == "Your castle has been eaten up!!" &&
         row_text(page, 2, red, black) == "GAME OVER :(" && row_text(page, 3, red, black) == "?";
}

std::optional<page_point> player_position(const page_reading& page) {
  const auto ring_at = [&](int centre_x, int centre_y) {
    for (int dy = -ring_half_height; dy <= ring_half_height; ++dy)
      for (int dx = -ring_half_width; dx <= ring_half_width; ++dx) {
        const bool ring = player_ring[dy + ring_half_height][dx + ring_half_width] == 'R';
        if ((page.colour(centre_x + dx, centre_y + dy) == red) != ring) return false;
      }
    return true;
  };
  for (int y = 90; y <= 160; ++y)
    for (int x = 90; x <= 160; ++x)
      if (ring_at(x, y)) return page_point{x, y};
  return std::nullopt;
}

std::vector<page_point> shot_pixels(const page_reading& page) {
  std::vector<page_point> found;
  for (int y = status_rows_bottom; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (page.colour(x, y) == white) found.push_back({x, y});
  return found;
}
