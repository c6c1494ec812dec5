#include "platform/desktop/window/code_page_437.h"

#include <iconv.h>

#include <array>

// glibc's converter holds the code page's table.  One is opened for each call: a key press is
// rare enough, and no converter is shared between threads.
std::optional<std::uint8_t> code_page_437_code(char32_t code_point) {
  const iconv_t converter = iconv_open("IBM437", "UTF-32LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<char, 4> in{static_cast<char>(code_point & 0xFF), static_cast<char>((code_point >> 8) & 0xFF),
                         static_cast<char>((code_point >> 16) & 0xFF), static_cast<char>((code_point >> 24) & 0xFF)};
  char out[4];
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out;
  std::size_t out_left = sizeof out;
  const std::size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  // One character in, one code out: anything else (none, or the converter's own stand-in) is no
  // character of the code page.
  if (converted != 0 || in_left != 0 || out_at != out + 1) return std::nullopt;
  return static_cast<std::uint8_t>(out[0]);
}
