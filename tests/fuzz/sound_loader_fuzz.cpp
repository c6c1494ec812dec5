// Feeds arbitrary bytes to the sound loader: the Ogg page walk, the Vorbis decoder and the
// resampler, as a sound file lying beside the program would reach them.  No audio output.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/desktop/sound_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  load_sound_bytes(std::span<const std::uint8_t>(data, size));
  return 0;
}
