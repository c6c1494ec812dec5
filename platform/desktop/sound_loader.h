// Sound files to the samples an output buffer holds: mono, 16-bit, at the output rate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using sound_samples = std::vector<std::int16_t>;

// Nothing when the file is missing or is not an Ogg Vorbis sound we can play.
std::optional<sound_samples> load_sound_file(const std::string& path);
std::optional<sound_samples> load_sound_bytes(std::span<const std::uint8_t> file);
