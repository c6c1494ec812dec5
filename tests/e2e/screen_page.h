// A screenshot turned back into the page the game drew: 320 x 200 palette indexes.
//
// At an integer scale each page pixel is a block of whole screen pixels (2 x 2 on a 640 x 400
// screen); each block is read as the palette colour nearest to its average, and blocks whose
// pixels are not all exactly that colour are counted, so a test can tell an exact picture from
// a smoothed or misplaced one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/software_page.h"

struct screen_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows from the top
};

// Reads a binary PPM (P6) with 8-bit samples; nullopt when it is not one.
std::optional<screen_image> parse_ppm(const std::vector<std::uint8_t>& file);

struct page_reading {
  page_pixels pixels{};
  int inexact_blocks = 0;  // blocks not wholly one palette colour
};

// The screen must be 320 x 200 times a whole number on both axes.
std::optional<page_reading> read_page(const screen_image& image);

struct page_point {
  int x, y;
};
// The centre of the box that holds every pixel of `colour` within the given page area, edges
// included; nullopt when there is none.
std::optional<page_point> centre_of_colour(const page_pixels& page, int colour, int left, int top, int right,
                                           int bottom);
