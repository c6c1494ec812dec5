/*
 * Turns a sound file into 16-bit samples: it reads the file whole, decodes it as Vorbis, resamples
 * it to the output rate and scales each float to 16 bits. The first problem met at any step comes
 * back with no sound.
 */
#include "platform/desktop/sound/loader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/desktop/sound/file_reader.h"
#include "platform/desktop/sound/resampler.h"
#include "platform/desktop/sound/vorbis_decoder.h"

namespace {

std::int16_t to_16_bits(float sample) {
  // Full scale is 32768, so 1.0 becomes 32768 and is clamped to 32767, while -1.0 gives -32768
  // exactly.
  return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0f), -32768L, 32767L));
}

}  // namespace

sound_load load_sound_bytes(std::span<const std::uint8_t> file) {
  decoded_sound decoded = decode_vorbis(file);
  if (decoded.problem != sound_problem::none) return {std::nullopt, decoded.problem};
  const std::vector<float> resampled =
      resample_to_output_rate(std::move(decoded.samples), decoded.channels, decoded.sample_rate);
  // A sound of a handful of frames at a huge rate lasts less than one frame at ours.
  if (resampled.size() < static_cast<std::size_t>(decoded.channels)) return {std::nullopt, sound_problem::damaged};
  sound_samples sound{decoded.channels, std::vector<std::int16_t>(resampled.size())};
  std::transform(resampled.begin(), resampled.end(), sound.samples.begin(), to_16_bits);
  return {std::move(sound), sound_problem::none};
}

sound_load load_sound_file(const std::string& path) {
  const sound_file_bytes file = read_sound_file(path);
  // A reading problem such as missing or too_large passes through unchanged, before any decoding.
  if (file.problem != sound_problem::none) return {std::nullopt, file.problem};
  return load_sound_bytes(file.bytes);
}
