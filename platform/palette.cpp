// The VGA default palette, built from its 6-bit DAC values.
#include <array>

#include "platform/software_page.h"

namespace {

using dac = std::array<int, 3>;

// The sixteen colours of the text modes, then a grey ramp.
constexpr std::array<dac, 16> base_colours{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
}};
constexpr std::array<int, 16> grey_ramp{0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                        0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// Colours 32 to 247: three intensities, each with three saturations, each a wheel of 24 hues
// from blue through magenta, red, yellow, green and cyan back towards blue.  A wheel is drawn
// from five levels; these are the level numbers of red, green and blue around the wheel.
constexpr std::array<int, 24> wheel_red{0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4,
                                        4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 24> wheel_green{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3,
                                          4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1};
constexpr std::array<int, 24> wheel_blue{4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
constexpr std::array<std::array<int, 5>, 9> wheel_levels{{
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
}};

std::uint8_t to_8_bits(int six_bits) { return static_cast<std::uint8_t>((six_bits * 255 + 31) / 63); }

rgb from_dac(int red, int green, int blue) { return {to_8_bits(red), to_8_bits(green), to_8_bits(blue)}; }

std::array<rgb, 256> build_palette() {
  std::array<rgb, 256> palette{};
  int index = 0;
  for (const dac& colour : base_colours) palette[index++] = from_dac(colour[0], colour[1], colour[2]);
  for (int grey : grey_ramp) palette[index++] = from_dac(grey, grey, grey);
  for (const auto& levels : wheel_levels)
    for (int hue = 0; hue < 24; ++hue)
      palette[index++] = from_dac(levels[wheel_red[hue]], levels[wheel_green[hue]], levels[wheel_blue[hue]]);
  // 248 to 255 stay black.
  return palette;
}

}  // namespace

const std::array<rgb, 256>& default_palette() {
  static const std::array<rgb, 256> palette = build_palette();
  return palette;
}
