// Reads text back out of the page's 8 x 8 cells against the real font, so tests can assert on the
// text and its colours rather than on pixels.
#pragma once
#include <optional>
#include <string>
#include "platform/software_page.h"
// The character whose 8 x 8 glyph, drawn in `foreground` on `background`, gives exactly the 64
// pixels of the cell at (row, column) (both from 1); nullopt when no glyph does. Where several glyphs
// match (blank ones), printable ASCII wins, the space first.
std::optional<char> read_cell(const page_pixels& page, int row, int column, int foreground, int background);
// The 40 cells of a text row read with read_cell; a cell that matches nothing reads as '?'.
std::string read_row(const page_pixels& page, int row, int foreground, int background);
