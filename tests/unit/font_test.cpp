// The built-in font against the console fonts it was made from.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/font_cp437.h"

namespace {

constexpr const char* base_font_file = "/usr/share/consolefonts/cp865-8x8.psf.gz";
constexpr const char* unicode_font_file = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

// Runs gzip through a pipe and collects its output. If the pipe cannot open, the empty result
// makes psf1_font report a failure.
std::vector<std::uint8_t> gunzip(const std::string& path) {
  std::vector<std::uint8_t> data;
  FILE* pipe = popen(("gzip -dc " + path).c_str(), "r");
  if (pipe == nullptr) return data;
  for (int byte = std::fgetc(pipe); byte != EOF; byte = std::fgetc(pipe)) data.push_back(static_cast<std::uint8_t>(byte));
  pclose(pipe);
  return data;
}

using glyph = std::array<std::uint8_t, 8>;

// Just enough of a PSF1 reader for these two 8 x 8 fonts: the glyphs and the single characters of
// the Unicode table (sequences left out).
struct psf1_font {
  std::vector<glyph> glyphs;
  std::map<std::uint16_t, int> glyph_of;

  explicit psf1_font(const std::string& path) {
    const std::vector<std::uint8_t> data = gunzip(path);
    // A PSF1 header is two magic bytes, a mode byte and the glyph height. Only 8-pixel heights are
    // read, so each glyph is then 8 bytes, one per row.
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != 8) {
      ADD_FAILURE() << path << " is not an 8 x 8 PSF1 font";
      return;
    }
    // Mode bit 0 doubles the glyph count to 512.
    const std::size_t count = (data[2] & 0x01) != 0 ? 512 : 256;
    std::size_t at = 4;
    // Stops early on a short file rather than reading past its end; the size checks in the tests
    // catch the shortfall.
    for (std::size_t i = 0; i < count && at + 8 <= data.size(); ++i, at += 8) {
      glyph g{};
      std::copy(data.begin() + at, data.begin() + at + 8, g.begin());
      glyphs.push_back(g);
    }
    // Mode bits 1 and 2 mark a Unicode table after the glyphs; without one, glyph_of stays empty.
    if ((data[2] & 0x06) == 0) return;
    int index = 0;
    bool in_sequence = false;
    for (; at + 2 <= data.size(); at += 2) {
      // Entries are little-endian 16-bit values. 0xFFFF ends the current glyph's list, and 0xFFFE
      // starts its sequences, which are skipped until that end.
      const auto value = static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
      if (value == 0xFFFF) {
        ++index;
        in_sequence = false;
      } else if (value == 0xFFFE) {
        in_sequence = true;
      } else if (!in_sequence) {
        // emplace keeps the first glyph listed for a code point if the code point appears again.
        glyph_of.emplace(value, index);
      }
    }
  }
};

glyph built_in(int character) {
  glyph g{};
  // The built-in font stores 8 row bytes per character, one after another.
  for (int row = 0; row < 8; ++row) g[row] = cp437_font[character * 8 + row];
  return g;
}

// Glyph rows as pictures, '#' a lit pixel, the leftmost pixel first.
std::vector<std::string> picture(const glyph& g) {
  std::vector<std::string> rows;
  for (std::uint8_t bits : g) {
    std::string row;
    // Bit 7 is the leftmost pixel, so the mask shifts right as x grows.
    for (int x = 0; x < 8; ++x) row += (bits & (0x80 >> x)) != 0 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(font, matches_code_page_865_outside_its_three_own_characters) {
  const psf1_font base(base_font_file);
  ASSERT_EQ(base.glyphs.size(), 256u);
  for (int character = 0; character < 256; ++character) {
    // These three are the characters taken from the Unicode font instead.
    if (character == 0x9B || character == 0x9D || character == 0xAF) continue;
    EXPECT_EQ(built_in(character), base.glyphs[character]) << "character 0x" << std::hex << character;
  }
}

TEST(font, takes_cent_yen_and_guillemet_from_the_unicode_font) {
  const psf1_font unicode(unicode_font_file);
  const std::map<int, std::uint16_t> code_point_of{{0x9B, 0x00A2}, {0x9D, 0x00A5}, {0xAF, 0x00BB}};
  for (const auto& [character, code_point] : code_point_of) {
    ASSERT_TRUE(unicode.glyph_of.contains(code_point)) << "U+" << std::hex << code_point;
    EXPECT_EQ(built_in(character), unicode.glyphs[unicode.glyph_of.at(code_point)])
        << "character 0x" << std::hex << character;
  }
  // And the three differ from what code page 865 has there, or the swap did nothing.
  const psf1_font base(base_font_file);
  // The inequality proves the built-in glyphs were really replaced, not merely equal to code page
  // 865's by chance.
  for (const auto& entry : code_point_of) EXPECT_NE(built_in(entry.first), base.glyphs[entry.first]);
}

TEST(font, rows_run_top_first_with_the_leftmost_pixel_in_bit_7) {
  EXPECT_EQ(picture(built_in('L')), (std::vector<std::string>{
                                        "####....",
                                        ".##.....",
                                        ".##.....",
                                        ".##.....",
                                        ".##...#.",
                                        ".##..##.",
                                        "#######.",
                                        "........",
                                    }));
  EXPECT_EQ(picture(built_in(0xDB)), std::vector<std::string>(8, "########"));  // full block
  EXPECT_EQ(picture(built_in(0xDF)), (std::vector<std::string>{                  // upper half block
                                         "########", "########", "########", "########",
                                         "........", "........", "........", "........"}));
}
