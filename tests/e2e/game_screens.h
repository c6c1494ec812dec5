// The game's screens as a player recognises them, read from the page a screenshot gave back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/screen_page.h"

inline constexpr int black = 0, green = 2, red = 4, brown = 6, white = 15;
inline constexpr page_point player_start{125, 125};

// A text row (from 1) in the given colours, trailing spaces dropped; cells that hold no glyph in
// those colours read as '?'.
std::string row_text(const page_reading& page, int row, int foreground, int background);
// True when nothing below the first `rows` text rows is lit: the title and the end screens.
bool only_text_rows_lit(const page_reading& page, int rows);

bool shows_title(const page_reading& page);
// The status rows of play.  The ghost bug of a slot that has not spawned yet covers the first
// cell of both rows, so they are read from column 2.
bool shows_play(const page_reading& page);
std::string status_row_from_column_2(const page_reading& page, int row);
// The numbers the status rows show; nullopt where a bug covers them.
std::optional<int> castle_walls_shown(const page_reading& page);
std::optional<int> bugs_left_shown(const page_reading& page);
bool shows_loss_prompt(const page_reading& page);

// The player's ring, 'R' red and '.' not, from 4 pixels left of its centre to 4 right and from
// 3 above to 3 below.
inline constexpr const char* player_ring[] = {
    ".........",
    "...RRR...",
    "..R...R..",
    ".R.....R.",
    "..R...R..",
    "...RRR...",
    ".........",
};
inline constexpr int ring_half_width = 4, ring_half_height = 3;
// Where the player's ring is centred, looked for in and around the castle; nullopt where a red
// bug lies over it or beside it.
std::optional<page_point> player_position(const page_reading& page);
// The white pixels below the status rows: the shot's, when it flies there.
std::vector<page_point> shot_pixels(const page_reading& page);
