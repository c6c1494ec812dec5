// The game's screens as a player recognises them, read from the page a screenshot gave back.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/screen_page.h"

// A text row (from 1) in the given colours, trailing spaces dropped; cells that hold no glyph in
// those colours read as '?'.
std::string row_text(const page_reading& page, int row, int foreground, int background);

bool shows_title(const page_reading& page);
// The status rows of play.  The ghost bug of a slot that has not spawned yet covers the first
// cell of both rows, so they are read from column 2.
bool shows_play(const page_reading& page);
bool shows_loss_prompt(const page_reading& page);

// Where the player's red ring is centred, looked for in and around the castle.
std::optional<page_point> player_position(const page_reading& page);
