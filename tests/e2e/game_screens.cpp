#include "tests/e2e/game_screens.h"

#include "tests/support/text_reader.h"

namespace {

constexpr int white = 15, black = 0, red = 4, brown = 6;

}  // namespace

std::string row_text(const page_reading& page, int row, int foreground, int background) {
  std::string text = read_row(page.pixels, row, foreground, background);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool shows_title(const page_reading& page) {
  return row_text(page, 1, white, black) == "MOLDERHOLT" && row_text(page, 2, white, black) == "KILL 125 BUGS TO WIN" &&
         row_text(page, 3, white, black) == "PRESS ANY KEY TO PLAY GAME";
}

bool shows_play(const page_reading& page) {
  const auto from_column_2 = [&](int row) { return (row_text(page, row, white, brown) + " ").substr(1); };
  return from_column_2(1).starts_with("MMO: 300 | CASTLE WALLS:") && from_column_2(2).starts_with("UGS LEFT TO KILL:");
}

bool shows_loss_prompt(const page_reading& page) {
  return row_text(page, 1, red, black) == "Your castle has been eaten up!!" &&
         row_text(page, 2, red, black) == "GAME OVER :(" && row_text(page, 3, red, black) == "?";
}

std::optional<page_point> player_position(const page_reading& page) {
  return centre_of_colour(page.pixels, red, 90, 90, 160, 160);
}
