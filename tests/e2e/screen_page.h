// A screenshot turned back into the page the game drew: 320 x 200 palette indexes.
//
// At a whole scale on each axis each page pixel is a block of screen pixels (2 x 2 on a 640 x 400
// screen, 4 x 5 on 1280 x 1000); each block is read as the palette colour nearest to its average,
// and blocks whose pixels are not all exactly that colour are counted, so a test can tell an
// exact picture from a smoothed or misplaced one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/software_page.h"

struct screen_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows from the top
};

// The part of `image` from (left, top), `width` x `height` pixels, which must lie inside it.
screen_image crop(const screen_image& image, int left, int top, int width, int height);
// True when every pixel of the area is exactly black.
bool all_black(const screen_image& image, int left, int top, int width, int height);
// Binary PPM (P6), which ImageMagick turns into any other format.
void write_ppm(const screen_image& image, const std::filesystem::path& file);

struct page_reading {
  page_pixels pixels{};
  int inexact_blocks = 0;  // blocks not wholly one palette colour
  int colour(int x, int y) const { return pixels[static_cast<std::size_t>(y) * screen_width + x]; }
};

// The image must be 320 x 200 times a whole number on both axes.
std::optional<page_reading> read_page(const screen_image& image);

struct page_point {
  int x, y;
  bool operator==(const page_point&) const = default;
};
