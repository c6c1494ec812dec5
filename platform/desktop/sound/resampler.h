// Converting a decoded sound to the output rate once, at load, with speexdsp's resampler.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t output_rate = 44100;

// Frames of `channels` samples side by side at `rate` to frames at the output rate, of the same
// length in time; a sound already at the output rate comes back as it is.
std::vector<float> resample_to_output_rate(std::vector<float> samples, int channels, std::uint32_t rate);
