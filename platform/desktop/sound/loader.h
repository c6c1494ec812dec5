// Sound files to the samples an output buffer holds: 16-bit, one or two channels, at the output
// rate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/desktop/sound/problem.h"

struct sound_samples {
  int channels = 1;                    // 1 or 2
  std::vector<std::int16_t> samples;  // the channels of a frame side by side
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

struct sound_load {
  std::optional<sound_samples> sound;
  sound_problem problem = sound_problem::none;  // why there is no sound
};

sound_load load_sound_file(const std::string& path);
sound_load load_sound_bytes(std::span<const std::uint8_t> file);
