#include "platform/desktop/sound/resampler.h"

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

std::size_t frames_at_output_rate(std::size_t frames, std::uint32_t rate) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(frames) * output_rate + rate / 2) / rate);
}

// Runs all `frames` of `input` through the resampler, appending what comes out to `output`.
void feed(SpeexResamplerState* state, const float* input, std::size_t frames, std::size_t channels,
          std::vector<float>& output) {
  constexpr std::size_t chunk_frames = 4096;
  std::vector<float> chunk(chunk_frames * channels);
  while (frames > 0) {
    spx_uint32_t taken = static_cast<spx_uint32_t>(std::min<std::size_t>(frames, 1024));
    spx_uint32_t made = static_cast<spx_uint32_t>(chunk_frames);
    speex_resampler_process_interleaved_float(state, input, &taken, chunk.data(), &made);
    if (taken == 0 && made == 0) return;  // nothing moves: never spin
    output.insert(output.end(), chunk.begin(), chunk.begin() + made * channels);
    input += taken * channels;
    frames -= taken;
  }
}

}  // namespace

std::vector<float> resample_to_output_rate(std::vector<float> samples, int channels, std::uint32_t rate) {
  if (rate == output_rate || samples.empty() || channels < 1) return samples;
  const auto width = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / width;
  int error = 0;
  const resampler state(speex_resampler_init(static_cast<spx_uint32_t>(channels), rate, output_rate,
                                             resampler_quality, &error));
  if (!state) return {};
  // The resampler holds back the end of the sound by its latency: silence behind the sound pushes
  // that tail out, and skipping the leading zeros keeps the sound where it starts.
  speex_resampler_skip_zeros(state.get());
  std::vector<float> output;
  output.reserve((frames_at_output_rate(frames, rate) + 64) * width);
  feed(state.get(), samples.data(), frames, width, output);
  const std::size_t latency = static_cast<std::size_t>(speex_resampler_get_input_latency(state.get())) + 1;
  const std::vector<float> silence(latency * width);
  feed(state.get(), silence.data(), latency, width, output);
  output.resize(frames_at_output_rate(frames, rate) * width);
  return output;
}
