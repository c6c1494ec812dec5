// Whole Ogg Vorbis files decoded in memory with stb_vorbis.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct decoded_sound {
  std::uint32_t sample_rate = 0;
  std::vector<float> samples;  // mono, -1 to 1; the channels of a stereo file are averaged
};

// Nothing when the bytes are not a complete Ogg Vorbis stream that decodes to at least one sample.
std::optional<decoded_sound> decode_vorbis(std::span<const std::uint8_t> file);
