// The first two headers of a Vorbis stream, looked at before the decoder sees them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/desktop/sound/problem.h"

// not_ogg_vorbis when the bytes do not begin an Ogg stream of Vorbis sound; damaged when its
// comment header is missing or any length in it runs past its end.  stb_vorbis trusts those
// lengths: a vendor text of 4 GB makes it write before its buffer, and an absurd comment count
// overruns its table.  none when the decoder may try the stream.
sound_problem check_vorbis_headers(std::span<const std::uint8_t> file);
