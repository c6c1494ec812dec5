/*
 * Turns RGB screenshots back into page readings. read_page averages each block of screen pixels
 * and maps the average to a palette index with nearest_palette_colour. It also counts the blocks
 * not wholly that colour. crop, all_black and write_ppm are small helpers over the same
 * three-bytes-a-pixel layout that pixel_at indexes.
 */
#include "tests/e2e/screen_page.h"

#include <climits>
#include <fstream>
#include <unordered_map>

namespace {

// Packs a colour as one 0xRRGGBB key for the exact-match table; (1, 2, 3) gives 0x010203.
std::uint32_t packed(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue);
}

int nearest_palette_colour(int red, int green, int blue) {
  // An exact colour is the common case by far: looked up, the lowest index winning as black 0
  // over black 16.
  static const std::unordered_map<std::uint32_t, int> exact = [] {
    std::unordered_map<std::uint32_t, int> colours;
    // Filled from 255 down, so where two indexes share a colour, the lower one is written last and
    // stays.
    for (int i = 255; i >= 0; --i) {
      const rgb& c = default_palette()[i];
      colours[packed(c.red, c.green, c.blue)] = i;
    }
    return colours;
  }();
  if (const auto found = exact.find(packed(red, green, blue)); found != exact.end()) return found->second;
  // Otherwise the index with the least squared RGB distance is taken, and the strict < keeps the
  // lowest index on a tie.
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    const rgb& c = default_palette()[i];
    const int dr = red - c.red, dg = green - c.green, db = blue - c.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

const std::uint8_t* pixel_at(const screen_image& image, int x, int y) {
  // Row-major offset: (3, 2) in a 640-wide image starts at byte (2 * 640 + 3) * 3 = 3849.
  return &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
}

}  // namespace

screen_image crop(const screen_image& image, int left, int top, int width, int height) {
  screen_image part{width, height, {}};
  part.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = top; y < top + height; ++y)
    part.rgb.insert(part.rgb.end(), pixel_at(image, left, y), pixel_at(image, left, y) + width * 3);
  return part;
}

bool all_black(const screen_image& image, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      for (int c = 0; c < 3; ++c)
        if (pixel_at(image, x, y)[c] != 0) return false;
  return true;
}

void write_ppm(const screen_image& image, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
}

std::optional<page_reading> read_page(const screen_image& image) {
  const int scale_x = image.width / screen_width;
  const int scale_y = image.height / screen_height;
  // Each axis needs a whole, non-zero scale. A 640 x 400 image gives 2 x 2 blocks, while 700 x 400
  // is refused because 700 is not a whole multiple of 320.
  if (scale_x == 0 || scale_y == 0 || image.width % screen_width || image.height % screen_height) return std::nullopt;
  page_reading reading;
  for (int py = 0; py < screen_height; ++py) {
    for (int px = 0; px < screen_width; ++px) {
      int sum[3] = {0, 0, 0};
      for (int y = py * scale_y; y < (py + 1) * scale_y; ++y)
        for (int x = px * scale_x; x < (px + 1) * scale_x; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += pixel_at(image, x, y)[c];
      const int count = scale_x * scale_y;
      // Integer division truncates the average. The block is then checked pixel by pixel against
      // the chosen colour, so a block that only averages to a palette colour still counts as
      // inexact.
      const int colour = nearest_palette_colour(sum[0] / count, sum[1] / count, sum[2] / count);
      reading.pixels[static_cast<std::size_t>(py) * screen_width + px] = static_cast<std::uint8_t>(colour);
      const rgb& expected = default_palette()[colour];
      bool exact = true;
      for (int y = py * scale_y; y < (py + 1) * scale_y; ++y)
        for (int x = px * scale_x; x < (px + 1) * scale_x; ++x) {
          const std::uint8_t* seen = pixel_at(image, x, y);
          exact = exact && seen[0] == expected.red && seen[1] == expected.green && seen[2] == expected.blue;
        }
      if (!exact) ++reading.inexact_blocks;
    }
  }
  return reading;
}
