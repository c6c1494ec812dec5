#include "platform/desktop/vorbis_ogg_pages.h"

#include <cstring>

namespace {

// The fixed part of a page header: "OggS", version, flags, granule position, serial number,
// page number, checksum and the number of segments, followed by one length byte per segment.
constexpr std::size_t fixed_header_size = 27;
constexpr std::size_t flags_at = 5;
constexpr std::size_t segment_count_at = 26;
constexpr std::uint8_t end_of_stream_flag = 0x04;

// The size of the whole page starting at `at`, or 0 when no whole page starts there.
std::size_t page_size_at(std::span<const std::uint8_t> file, std::size_t at) {
  const std::size_t left = file.size() - at;
  if (left < fixed_header_size || std::memcmp(file.data() + at, "OggS", 4) != 0 || file[at + 4] != 0) {
    return 0;
  }
  const std::size_t segments = file[at + segment_count_at];
  const std::size_t header_size = fixed_header_size + segments;
  if (left < header_size) return 0;
  std::size_t body_size = 0;
  for (std::size_t s = 0; s < segments; ++s) body_size += file[at + fixed_header_size + s];
  return left < header_size + body_size ? 0 : header_size + body_size;
}

}  // namespace

bool ogg_stream_is_complete(std::span<const std::uint8_t> file) {
  std::size_t at = 0;
  bool last_page_ended_stream = false;
  while (at < file.size()) {
    const std::size_t size = page_size_at(file, at);
    if (size == 0) return false;
    last_page_ended_stream = (file[at + flags_at] & end_of_stream_flag) != 0;
    at += size;
  }
  return last_page_ended_stream;
}

std::optional<std::vector<std::uint8_t>> ogg_packet(std::span<const std::uint8_t> file, std::size_t number) {
  std::vector<std::uint8_t> packet;
  std::size_t packets_ended = 0;
  for (std::size_t at = 0, size = 0; at < file.size(); at += size) {
    size = page_size_at(file, at);
    if (size == 0) return std::nullopt;
    const std::size_t segments = file[at + segment_count_at];
    std::size_t data_at = at + fixed_header_size + segments;
    for (std::size_t s = 0; s < segments; ++s) {
      // A segment shorter than 255 bytes ends its packet.
      const std::size_t length = file[at + fixed_header_size + s];
      if (packets_ended == number) packet.insert(packet.end(), &file[data_at], &file[data_at] + length);
      data_at += length;
      if (length < 255 && packets_ended++ == number) return packet;
    }
  }
  return std::nullopt;
}
