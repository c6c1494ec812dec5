// Text the game prints piece by piece: each piece moved to a new row first if it would not fit in
// the rest of the current one, and each line ended by an empty piece that only moves the cursor.
#pragma once

#include <string_view>

class platform;

void print_piece(platform& p, std::string_view piece);
void end_line(platform& p);
// A whole line as one piece, then ended.
void print_line(platform& p, std::string_view line);
