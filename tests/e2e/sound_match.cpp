/*
 * Decodes the game's sound files through sox into mono float samples and finds them in a mixed
 * recording by normalised correlation. best_match is the core: it slides the sound over a range of
 * the mix and keeps the start with the highest likeness, along with how many copies of the sound
 * that window holds. find_starts calls it repeatedly, subtracting each match from its own copy of
 * the mix. lone_starts calls it stretch by stretch and keeps only matches about one copy loud.
 */
#include "tests/e2e/sound_match.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>
#include <stdexcept>

#include "tests/e2e/child_process.h"

namespace {

// A match this plain is no accident: the game's sounds are noise, which correlates with anything
// else by a few hundredths; but a sound under several chewing loops keeps only a part of its
// likeness.
constexpr double plain_likeness = 0.25;
// Caps find_starts at 16 starts, so its loop ends even if subtraction keeps leaving plain matches
// behind.
constexpr int most_starts = 16;

double energy(const float* samples, std::size_t count) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += double{samples[i]} * samples[i];
  return sum;
}

}  // namespace

sound_wave decode_sound_file(const std::string& program, const std::string& name) {
  const std::string file = (std::filesystem::path(program).parent_path() / name).string();
  const tool_result decoded = run_tool({"sox", "-D", file, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1",
                                        "-r", std::to_string(sound_rate), "-"},
                                       {});
  if (decoded.status != 0 || decoded.output.empty()) throw std::runtime_error("sox could not decode " + file);
  // Four bytes make one float sample; any trailing partial sample is dropped.
  sound_wave samples(decoded.output.size() / sizeof(float));
  std::memcpy(samples.data(), decoded.output.data(), samples.size() * sizeof(float));
  return samples;
}

std::optional<std::size_t> first_sound(const sound_wave& mixed) {
  for (std::size_t i = 0; i < mixed.size(); ++i)
    if (mixed[i] != 0) return i;
  return std::nullopt;
}

std::size_t silent_tail(const sound_wave& mixed) {
  std::size_t count = 0;
  while (count < mixed.size() && mixed[mixed.size() - 1 - count] == 0) ++count;
  return count;
}

sound_match best_match(const sound_wave& mixed, const sound_wave& sound, std::size_t from, std::size_t to,
                       std::size_t stride) {
  sound_match best;
  const std::size_t length = sound.size();
  if (length == 0 || mixed.size() < length) return best;
  // Clamps the range so every window fits in the mix: with a 100-sample mix and a 10-sample sound,
  // starts run from 0 to 90.
  to = std::min(to, mixed.size() - length + 1);
  if (from >= to) return best;
  // The energy of every window from the running sum of squares.
  std::vector<double> squares_before(to + length - from + 1, 0.0);
  for (std::size_t i = from; i < to + length - 1; ++i)
    squares_before[i - from + 1] = squares_before[i - from] + double{mixed[i]} * mixed[i];
  const double sound_energy = energy(sound.data(), length);
  const auto try_at = [&](std::size_t at) {
    const double window_energy = squares_before[at - from + length] - squares_before[at - from];
    float product = 0;
    for (std::size_t i = 0; i < length; ++i) product += mixed[at + i] * sound[i];
    const double likeness = window_energy > 0 ? product / std::sqrt(sound_energy * window_energy) : 0;
    // A window holding k copies of the sound alone gives product = k times sound_energy, so
    // loudness is k. Ties keep the earlier start.
    if (likeness > best.likeness) best = {at, likeness, product / sound_energy};
  };
  for (std::size_t at = from; at < to; at += stride) try_at(at);
  if (stride > 1) {
    const std::size_t coarse = best.at;
    // The coarse pass may miss the peak by up to a stride, so every sample around it is tried:
    // with stride 8 and coarse 100, starts 92 to 107.
    for (std::size_t at = coarse > from + stride ? coarse - stride : from; at < std::min(to, coarse + stride); ++at)
      try_at(at);
  }
  return best;
}

bool is_plain(const sound_match& match) { return match.likeness >= plain_likeness; }

std::vector<sound_starts> find_starts(sound_wave mixed, const sound_wave& sound, std::size_t from, std::size_t to,
                                      std::size_t stride) {
  std::vector<sound_starts> starts;
  while (starts.size() < most_starts) {
    const sound_match match = best_match(mixed, sound, from, to, stride);
    const int instances = static_cast<int>(std::lround(match.loudness));
    if (!is_plain(match) || instances < 1) break;
    starts.push_back({match.at, instances});
    // Removing the match lets the next search find the next start. mixed is a by-value copy, so
    // the caller's wave is untouched.
    for (std::size_t i = 0; i < sound.size(); ++i) mixed[match.at + i] -= static_cast<float>(instances) * sound[i];
  }
  return starts;
}

std::vector<std::size_t> lone_starts(const sound_wave& mixed, const sound_wave& sound, std::size_t from,
                                     std::size_t stretch) {
  std::vector<std::size_t> starts;
  while (from + sound.size() <= mixed.size()) {
    const sound_match match = best_match(mixed, sound, from, from + stretch);
    // Other sounds can be a little like this one, but not as loud as it is alone.
    if (!is_plain(match) || std::abs(match.loudness - 1.0) > 0.4) {
      // No lone copy anywhere in this stretch, so the whole stretch is passed over.
      from += stretch;
      continue;
    }
    starts.push_back(match.at);
    // Resumes after the found sound so it is not counted twice.
    from = match.at + sound.size();
  }
  return starts;
}
