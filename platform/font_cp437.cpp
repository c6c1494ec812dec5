// Placeholder until the font is generated.
#include "platform/font_cp437.h"

const std::array<std::uint8_t, 256 * 8> cp437_font{};
