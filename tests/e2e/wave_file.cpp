/*
 * Reads the wave file that the audio writer makes in three ways: whether its RIFF length has been
 * filled in, how many float samples follow the data chunk's header so far, and all the samples of
 * a one-channel 32-bit float file. Each function opens the file afresh and keeps no state, so they
 * can be called in any order, even while the file is still growing. Chunks are walked by their
 * 8-byte headers: a 4-byte id, then a little-endian size.
 */
#include "tests/e2e/wave_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Byte count-1 is the most significant: {0x10, 0x27} with count 2 gives 0x2710, which is 10000.
std::uint32_t little_endian(const char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

constexpr std::uint32_t pcm_float = 3, extensible = 0xFFFE;

}  // namespace

bool wave_file_is_complete(const std::filesystem::path& file) {
  std::ifstream wave(file, std::ios::binary);
  char header[8] = {};
  if (!wave.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0) return false;
  const std::uint32_t riff_size = little_endian(header + 4, 4);
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // The RIFF size counts every byte after its own 8-byte header, so a finished 1000-byte file
  // holds 992.
  return !error && size >= 8 && riff_size == size - 8;
}

std::size_t samples_written(const std::filesystem::path& file) {
  std::ifstream wave(file, std::ios::binary);
  char header[12] = {};
  if (!wave.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0) return 0;
  for (char chunk[8]; wave.read(chunk, sizeof chunk);) {
    const std::uint32_t size = little_endian(chunk + 4, 4);
    if (std::memcmp(chunk, "data", 4) == 0) {
      std::error_code error;
      const auto length = std::filesystem::file_size(file, error);
      const auto body = static_cast<std::uintmax_t>(wave.tellg());
      // tellg now points just past the data chunk's header, and the rest is samples of 4 bytes
      // each: 400 bytes after it count 100.
      return error || length < body ? 0 : (length - body) / sizeof(float);
    }
    // Chunk bodies are padded to an even length, so a 5-byte chunk skips 6.
    wave.seekg(size + (size & 1), std::ios::cur);
  }
  return 0;
}

sound_wave read_wave(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
  bool one_float_channel = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = little_endian(&bytes[at + 4], 4);
    const char* body = &bytes[at + 8];
    if (id == "fmt " && size >= 16) {
      std::uint32_t format = little_endian(body, 2);
      if (format == extensible && size >= 26) format = little_endian(body + 24, 2);  // the sub-format's tag
      // The channel count sits 2 bytes into the fmt body, and the bits per sample sit 14 bytes in.
      one_float_channel = format == pcm_float && little_endian(body + 2, 2) == 1 && little_endian(body + 14, 2) == 32;
    }
    if (id == "data") {
      if (!one_float_channel) return {};
      // The count is clamped to the bytes actually present, so a data size larger than the file
      // reads only what is there.
      sound_wave samples(std::min(size, bytes.size() - at - 8) / sizeof(float));
      if (!samples.empty()) std::memcpy(samples.data(), body, samples.size() * sizeof(float));
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}
