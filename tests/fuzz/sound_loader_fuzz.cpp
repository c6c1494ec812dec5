// Feeds arbitrary bytes to the sound loader: the Ogg packet walk, the Vorbis decoder and the
// resampler, as a sound file lying beside the program would reach them.  No audio output.
//
// libogg turns away any page whose checksum is wrong, and mutated bytes nearly always break it,
// so the checksum of every page found is set right first: the mutations then reach the headers
// and the decoder behind that check.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/desktop/sound/loader.h"
#include "tests/desktop/sound/ogg_page_checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  set_ogg_page_checksums(bytes);
  load_sound_bytes(bytes);
  return 0;
}
