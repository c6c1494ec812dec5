// The only file that sees stb_vorbis: its header, with the implementation left out (it lives in
// Debian's libstb), and its many short macro names with it.
#include "platform/desktop/vorbis_decoder.h"

#include <climits>
#include <memory>

#include "platform/desktop/vorbis_comment_header.h"
#include "platform/desktop/vorbis_ogg_pages.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

// Lets the unique_ptr close the decoder on every return path of decode_vorbis.
struct vorbis_closer {
  void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using vorbis_stream = std::unique_ptr<stb_vorbis, vorbis_closer>;

// A file over INT_MAX bytes, an incomplete Ogg stream or a comment header with lengths running
// past its end gives an empty pointer before stb_vorbis is called. The error code stb_vorbis
// reports is dropped, and a failed open is an empty pointer too.
vorbis_stream open_stream(std::span<const std::uint8_t> file) {
  if (file.size() > INT_MAX || !ogg_stream_is_complete(file) || !comment_header_is_sound(file)) return nullptr;
  int error = 0;
  return vorbis_stream(stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &error, nullptr));
}

// Each output sample is the mean of all channels at that index. For example, stereo values 0.5 and
// -0.1 give 0.2, and a mono frame is copied as it is.
void append_frame_in_mono(float** channels, int channel_count, int length, std::vector<float>& samples) {
  for (int i = 0; i < length; ++i) {
    float sum = 0.0f;
    for (int c = 0; c < channel_count; ++c) sum += channels[c][i];
    samples.push_back(sum / static_cast<float>(channel_count));
  }
}

}  // namespace

std::optional<decoded_sound> decode_vorbis(std::span<const std::uint8_t> file) {
  const vorbis_stream stream = open_stream(file);
  if (!stream) return std::nullopt;
  const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
  // A stream reporting no channels is refused before any frame is read.
  if (info.channels < 1) return std::nullopt;

  decoded_sound sound;
  sound.sample_rate = info.sample_rate;
  int channel_count = 0;
  float** channels = nullptr;
  // Each call returns the frame's length per channel and ends the loop with 0 at the end of the
  // stream.
  while (const int length = stb_vorbis_get_frame_float(stream.get(), &channel_count, &channels)) {
    append_frame_in_mono(channels, channel_count, length, sound.samples);
  }
  // A stream that opened but gave no samples counts as undecodable, as the header promises.
  if (sound.samples.empty()) return std::nullopt;
  return sound;
}
