// The 8 x 8 code page 437 font: 256 glyphs of 8 rows, the top row first, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 256 * 8> cp437_font;
