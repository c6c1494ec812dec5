// Whole Ogg Vorbis files decoded in memory with stb_vorbis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/desktop/sound/problem.h"

struct decoded_sound {
  std::uint32_t sample_rate = 0;
  int channels = 0;            // 1 or 2; a file of more channels is mixed down to one
  std::vector<float> samples;  // -1 to 1, the channels of a frame side by side
  sound_problem problem = sound_problem::none;  // why there are no samples
};

// Everything that decodes, up to the first packet that does not; too_long past the length
// bound, damaged when not one frame decodes.
decoded_sound decode_vorbis(std::span<const std::uint8_t> file);
