#include "platform/desktop/sound_resampler.h"

#include <algorithm>
#include <memory>

#include <speex/speex_resampler.h>

namespace {

// The fastest setting: these are short effects played once or looped.
constexpr int resampler_quality = 0;

struct resampler_destroyer {
  void operator()(SpeexResamplerState* state) const { speex_resampler_destroy(state); }
};
using resampler = std::unique_ptr<SpeexResamplerState, resampler_destroyer>;

std::size_t length_at_output_rate(std::size_t length, std::uint32_t rate) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(length) * output_rate + rate / 2) / rate);
}

// Runs all of `input` through the resampler, appending what comes out to `output`.
void feed(SpeexResamplerState* state, const float* input, std::size_t length, std::vector<float>& output) {
  std::vector<float> chunk(4096);
  while (length > 0) {
    spx_uint32_t taken = static_cast<spx_uint32_t>(std::min<std::size_t>(length, 1024));
    spx_uint32_t made = static_cast<spx_uint32_t>(chunk.size());
    speex_resampler_process_float(state, 0, input, &taken, chunk.data(), &made);
    output.insert(output.end(), chunk.begin(), chunk.begin() + made);
    input += taken;
    length -= taken;
  }
}

}  // namespace

std::vector<float> resample_to_output_rate(std::vector<float> samples, std::uint32_t rate) {
  if (rate == output_rate || samples.empty()) return samples;
  int error = 0;
  const resampler state(speex_resampler_init(1, rate, output_rate, resampler_quality, &error));
  if (!state) return {};
  // The resampler holds back the end of the sound by its latency: silence behind the sound pushes
  // that tail out, and skipping the leading zeros keeps the sound where it starts.
  speex_resampler_skip_zeros(state.get());
  std::vector<float> output;
  output.reserve(length_at_output_rate(samples.size(), rate) + 64);
  feed(state.get(), samples.data(), samples.size(), output);
  const std::vector<float> silence(static_cast<std::size_t>(speex_resampler_get_input_latency(state.get())) + 1);
  feed(state.get(), silence.data(), silence.size(), output);
  output.resize(length_at_output_rate(samples.size(), rate));
  return output;
}
