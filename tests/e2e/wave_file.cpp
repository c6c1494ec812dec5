#include "tests/e2e/wave_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>

bool wave_file_is_complete(const std::filesystem::path& file) {
  std::ifstream wave(file, std::ios::binary);
  char header[8] = {};
  if (!wave.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0) return false;
  const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[4 + i])); };
  const std::uint32_t riff_size = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return !error && size >= 8 && riff_size == size - 8;
}
