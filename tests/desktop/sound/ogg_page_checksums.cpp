#include "tests/desktop/sound/ogg_page_checksums.h"

#include <cstring>

#include <ogg/ogg.h>

namespace {

constexpr std::size_t page_header_size = 27;  // up to and with the segment count

// The length of the page starting at `at`, with its header's length, or 0 when none fits there.
std::size_t page_length(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t& header_length) {
  if (bytes.size() - at < page_header_size || std::memcmp(&bytes[at], "OggS", 4) != 0) return 0;
  header_length = page_header_size + bytes[at + 26];
  if (bytes.size() - at < header_length) return 0;
  std::size_t body_length = 0;
  for (std::size_t s = page_header_size; s < header_length; ++s) body_length += bytes[at + s];
  return bytes.size() - at < header_length + body_length ? 0 : header_length + body_length;
}

}  // namespace

void set_ogg_page_checksums(std::vector<std::uint8_t>& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t header_length = 0;
    const std::size_t length = page_length(bytes, at, header_length);
    if (length == 0) {
      ++at;
      continue;
    }
    ogg_page page{&bytes[at], static_cast<long>(header_length), &bytes[at + header_length],
                  static_cast<long>(length - header_length)};
    ogg_page_checksum_set(&page);
    at += length;
  }
}
