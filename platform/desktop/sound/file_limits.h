// How big a sound file may be.  The game's own are under 10 KB and last under a second: these
// bounds are generous for a player's own sounds, yet keep one shot's load to a few tens of
// milliseconds and its memory to a few megabytes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::uint64_t largest_sound_file = 4 * 1024 * 1024;  // bytes, checked before reading
inline constexpr std::uint32_t longest_sound_seconds = 30;            // checked while decoding
