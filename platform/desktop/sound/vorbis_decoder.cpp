// The only file that sees stb_vorbis: its header, with the implementation left out (it lives in
// Debian's libstb), and its many short macro names with it.
#include "platform/desktop/sound/vorbis_decoder.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/desktop/sound/file_limits.h"
#include "platform/desktop/sound/vorbis_headers.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

// stb_vorbis allocates everything for a stream from one buffer of ours, which goes whole when
// the stream does, whether it opened or not: a damaged setup header that makes it give up part
// way through cannot leave its tables behind.  The game's sounds need about 200 KB; a stream
// that needs more than the largest buffer is treated as damaged.
constexpr int first_buffer_size = 512 * 1024;
constexpr int largest_buffer_size = 16 * 1024 * 1024;

// A sound of more frames than this is too long whatever its rate: the resampler's work grows
// with the frames it is given, so a huge rate must not stretch the bound.
constexpr std::uint64_t most_frames_at_any_rate = std::uint64_t{longest_sound_seconds} * 192000;

struct vorbis_closer {
  void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// The buffer is declared first, so the stream that lives in it is closed before it goes.
struct vorbis_stream {
  std::unique_ptr<char[]> memory;
  std::unique_ptr<stb_vorbis, vorbis_closer> vorbis;
};

vorbis_stream open_stream(std::span<const std::uint8_t> file) {
  for (int size = first_buffer_size; size <= largest_buffer_size; size *= 2) {
    vorbis_stream stream{std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)), nullptr};
    const stb_vorbis_alloc buffer{stream.memory.get(), size};
    int error = VORBIS__no_error;
    stream.vorbis.reset(stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &error, &buffer));
    if (stream.vorbis || error != VORBIS_outofmem) return stream;
  }
  return {};
}

std::uint64_t most_frames(std::uint32_t rate) {
  return std::min(std::uint64_t{longest_sound_seconds} * rate, most_frames_at_any_rate);
}

void append_frames(float** channels, int channel_count, int length, decoded_sound& sound) {
  for (int i = 0; i < length; ++i) {
    if (sound.channels == channel_count) {
      for (int c = 0; c < channel_count; ++c) sound.samples.push_back(channels[c][i]);
      continue;
    }
    float sum = 0.0f;
    for (int c = 0; c < channel_count; ++c) sum += channels[c][i];
    sound.samples.push_back(sum / static_cast<float>(channel_count));
  }
}

decoded_sound refused(sound_problem problem) {
  decoded_sound sound;
  sound.problem = problem;
  return sound;
}

}  // namespace

decoded_sound decode_vorbis(std::span<const std::uint8_t> file) {
  if (file.size() > INT_MAX) return refused(sound_problem::too_large);
  if (const sound_problem problem = check_vorbis_headers(file); problem != sound_problem::none) return refused(problem);
  const vorbis_stream stream = open_stream(file);
  if (!stream.vorbis) return refused(sound_problem::damaged);
  const stb_vorbis_info info = stb_vorbis_get_info(stream.vorbis.get());

  decoded_sound sound;
  sound.sample_rate = info.sample_rate;
  sound.channels = info.channels == 2 ? 2 : 1;
  const std::uint64_t frame_limit = most_frames(info.sample_rate);
  std::uint64_t frames = 0;
  int channel_count = 0;
  float** channels = nullptr;
  while (const int length = stb_vorbis_get_frame_float(stream.vorbis.get(), &channel_count, &channels)) {
    frames += static_cast<std::uint64_t>(length);
    if (frames > frame_limit) return refused(sound_problem::too_long);
    append_frames(channels, channel_count, length, sound);
  }
  if (sound.samples.empty()) return refused(sound_problem::damaged);
  return sound;
}
