// The page's text is code page 437, the PC's own: a typed character becomes the code that shows it.
#pragma once

#include <cstdint>
#include <optional>

// The code page 437 code that shows `code_point` (a Unicode code point), or nothing when the code
// page has no such character.  Codes below 0x80 are ASCII's.
std::optional<std::uint8_t> code_page_437_code(char32_t code_point);
