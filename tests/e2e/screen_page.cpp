#include "tests/e2e/screen_page.h"

#include <climits>
#include <sstream>
#include <string>

namespace {

int nearest_palette_colour(int red, int green, int blue) {
  int best = 0;
  int best_distance = INT_MAX;
  for (int i = 0; i < 256; ++i) {  // the lowest index wins a tie, as black 0 over black 16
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

}  // namespace

std::optional<screen_image> parse_ppm(const std::vector<std::uint8_t>& file) {
  const std::string text(file.begin(), file.end());
  std::istringstream header(text);
  std::string magic;
  int width = 0, height = 0, max_value = 0;
  header >> magic >> width >> height >> max_value;
  if (!header || magic != "P6" || max_value != 255 || width <= 0 || height <= 0) return std::nullopt;
  const auto data_start = static_cast<std::size_t>(header.tellg()) + 1;  // one whitespace byte
  const std::size_t size = static_cast<std::size_t>(width) * height * 3;
  if (file.size() < data_start + size) return std::nullopt;
  screen_image image{width, height, {}};
  image.rgb.assign(file.begin() + static_cast<std::ptrdiff_t>(data_start),
                   file.begin() + static_cast<std::ptrdiff_t>(data_start + size));
  return image;
}

std::optional<page_reading> read_page(const screen_image& image) {
  const int scale_x = image.width / screen_width;
  const int scale_y = image.height / screen_height;
  if (scale_x == 0 || scale_y == 0 || image.width % screen_width || image.height % screen_height) return std::nullopt;
  const auto sample = [&](int x, int y, int channel) {
    return image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + channel];
  };
  page_reading reading;
  for (int py = 0; py < screen_height; ++py) {
    for (int px = 0; px < screen_width; ++px) {
      int sum[3] = {0, 0, 0};
      for (int y = py * scale_y; y < (py + 1) * scale_y; ++y)
        for (int x = px * scale_x; x < (px + 1) * scale_x; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += sample(x, y, c);
      const int count = scale_x * scale_y;
      const int colour = nearest_palette_colour(sum[0] / count, sum[1] / count, sum[2] / count);
      reading.pixels[static_cast<std::size_t>(py) * screen_width + px] = static_cast<std::uint8_t>(colour);
      const rgb& expected = default_palette()[colour];
      bool exact = true;
      for (int y = py * scale_y; y < (py + 1) * scale_y; ++y)
        for (int x = px * scale_x; x < (px + 1) * scale_x; ++x)
          exact = exact && sample(x, y, 0) == expected.red && sample(x, y, 1) == expected.green &&
                  sample(x, y, 2) == expected.blue;
      if (!exact) ++reading.inexact_blocks;
    }
  }
  return reading;
}

std::optional<page_point> centre_of_colour(const page_pixels& page, int colour, int left, int top, int right,
                                           int bottom) {
  int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (page[static_cast<std::size_t>(y) * screen_width + x] == colour) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
  if (min_x == INT_MAX) return std::nullopt;
  return page_point{(min_x + max_x) / 2, (min_y + max_y) / 2};
}
