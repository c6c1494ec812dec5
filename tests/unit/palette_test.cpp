// The default palette and the one place a page is coloured through it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/software_page.h"

namespace {

std::string hex(const rgb& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

struct palette_case {
  int index;
  const char* expected;
};

}  // namespace

TEST(palette, holds_the_standard_vga_default_colours) {
  const std::vector<palette_case> cases{
      // The colours the game uses.
      {0, "000000"}, {1, "0000AA"}, {2, "00AA00"}, {4, "AA0000"}, {6, "AA5500"}, {15, "FFFFFF"},
      // The rest of the sixteen.
      {3, "00AAAA"}, {5, "AA00AA"}, {7, "AAAAAA"}, {8, "555555"}, {9, "5555FF"}, {10, "55FF55"},
      {11, "55FFFF"}, {12, "FF5555"}, {13, "FF55FF"}, {14, "FFFF55"},
      // The grey ramp, DAC levels 00 05 08 0B 0E 11 14 18 1C 20 24 28 2D 32 38 3F, each scaled by
      // 255 / 63 to the nearest whole number.
      {16, "000000"}, {17, "141414"}, {18, "202020"}, {19, "2D2D2D"}, {20, "393939"}, {21, "454545"},
      {22, "515151"}, {23, "616161"}, {24, "717171"}, {25, "828282"}, {26, "929292"}, {27, "A2A2A2"},
      {28, "B6B6B6"}, {29, "CACACA"}, {30, "E3E3E3"}, {31, "FFFFFF"},
      // Around the bright, saturated wheel.
      {32, "0000FF"}, {33, "4100FF"}, {36, "FF00FF"}, {40, "FF0000"}, {42, "FF7D00"}, {44, "FFFF00"},
      {48, "00FF00"}, {52, "00FFFF"}, {55, "0041FF"},
      // The first entry of each of the other eight wheels, and the last wheel's end.
      {56, "7D7DFF"}, {80, "B6B6FF"}, {104, "000071"}, {128, "393971"}, {152, "515171"},
      {176, "000041"}, {200, "202041"}, {224, "2D2D41"}, {247, "2D3141"},
      // Green on the darker wheels.
      {120, "007100"}, {192, "004100"},
  };
  for (const palette_case& c : cases) EXPECT_EQ(hex(default_palette()[c.index]), c.expected) << "colour " << c.index;
  for (int index = 248; index < 256; ++index) EXPECT_EQ(hex(default_palette()[index]), "000000") << "colour " << index;
}

TEST(palette, a_frame_is_the_page_coloured_through_it_red_green_blue_alpha_in_memory) {
  software_page page;
  page.set_colors(15, 6);
  page.clear_screen();
  page.plot_point(0, 0, 4);
  page.plot_point(319, 199, 33);
  frame_pixels frame{};
  page.make_frame(frame);

  auto bytes_at = [&](int x, int y) {
    unsigned char bytes[4];
    std::memcpy(bytes, &frame[y * screen_width + x], 4);
    return std::vector<int>(bytes, bytes + 4);
  };
  EXPECT_EQ(bytes_at(0, 0), (std::vector<int>{0xAA, 0x00, 0x00, 0xFF}));
  EXPECT_EQ(bytes_at(319, 199), (std::vector<int>{0x41, 0x00, 0xFF, 0xFF}));
  EXPECT_EQ(bytes_at(1, 0), (std::vector<int>{0xAA, 0x55, 0x00, 0xFF}));
  EXPECT_EQ(bytes_at(160, 100), (std::vector<int>{0xAA, 0x55, 0x00, 0xFF}));
}
