/*
 * Reads a file whole, decodes it with decode_vorbis, refuses rates outside 8000 to 192000 Hz,
 * resamples the samples to the output rate and rounds them to 16 bits; any failed step gives
 * nothing.
 */
#include "platform/desktop/sound_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/desktop/sound_resampler.h"
#include "platform/desktop/vorbis_decoder.h"

namespace {

// The rates real sound files use.  A header claiming another (a few hertz, billions) is damage,
// and resampling it would make an absurdly long sound.
constexpr std::uint32_t lowest_rate = 8000;
constexpr std::uint32_t highest_rate = 192000;

std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& path) {
  std::error_code error;
  // With an error_code this does not throw: a missing path or a directory just gives false.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Fails when fewer bytes than the reported size could be read.
  if (!in) return std::nullopt;
  return bytes;
}

std::int16_t to_16_bits(float sample) {
  // Scaled by 32768, rounded, then clamped: 1.0 gives 32768, clamped to 32767; -1.0 gives -32768.
  return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0f), -32768L, 32767L));
}

}  // namespace

std::optional<sound_samples> load_sound_bytes(std::span<const std::uint8_t> file) {
  std::optional<decoded_sound> decoded = decode_vorbis(file);
  if (!decoded || decoded->sample_rate < lowest_rate || decoded->sample_rate > highest_rate) return std::nullopt;
  const std::vector<float> resampled = resample_to_output_rate(std::move(decoded->samples), decoded->sample_rate);
  // Empty when there were no decoded samples or the resampler could not be made.
  if (resampled.empty()) return std::nullopt;
  sound_samples samples(resampled.size());
  std::transform(resampled.begin(), resampled.end(), samples.begin(), to_16_bits);
  return samples;
}

std::optional<sound_samples> load_sound_file(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(path);
  if (!bytes) return std::nullopt;
  return load_sound_bytes(*bytes);
}
