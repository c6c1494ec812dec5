// The second header of a Vorbis stream: the vendor text and the comments.
#pragma once

#include <cstdint>
#include <span>

// True when every length in the comment header stays inside the header.  stb_vorbis trusts these
// lengths: an absurd comment count overruns its table and makes it free pointers it never set, so
// a damaged header is turned away before the decoder sees it.
bool comment_header_is_sound(std::span<const std::uint8_t> file);
