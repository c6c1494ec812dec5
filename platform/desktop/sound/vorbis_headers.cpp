#include "platform/desktop/sound/vorbis_headers.h"

#include <cstring>
#include <optional>

#include "platform/desktop/sound/ogg_packet_reader.h"

namespace {

constexpr std::uint8_t identification_type = 1;
constexpr std::uint8_t comment_type = 3;
constexpr std::size_t common_header_size = 7;  // the packet type and "vorbis"

bool is_header(std::span<const std::uint8_t> packet, std::uint8_t type) {
  return packet.size() >= common_header_size && packet[0] == type &&
         std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// Reads the header's 32-bit lengths one after another, refusing any that runs past its end.
class length_reader {
 public:
  explicit length_reader(std::span<const std::uint8_t> packet) : packet_(packet) {}

  bool skip(std::size_t bytes) {
    if (bytes > packet_.size() - at_) return false;
    at_ += bytes;
    return true;
  }
  std::optional<std::uint32_t> length() {
    if (packet_.size() - at_ < 4) return std::nullopt;
    const std::uint32_t value = packet_[at_] | packet_[at_ + 1] << 8 | packet_[at_ + 2] << 16 |
                                static_cast<std::uint32_t>(packet_[at_ + 3]) << 24;
    at_ += 4;
    return value;
  }
  // A length followed by that many bytes, all inside the header.
  bool text() {
    const std::optional<std::uint32_t> bytes = length();
    return bytes && skip(*bytes);
  }

 private:
  std::span<const std::uint8_t> packet_;
  std::size_t at_ = 0;
};

bool comment_lengths_fit(std::span<const std::uint8_t> packet) {
  length_reader reader(packet);
  reader.skip(common_header_size);
  if (!reader.text()) return false;  // the vendor
  const std::optional<std::uint32_t> comments = reader.length();
  if (!comments) return false;
  for (std::uint32_t c = 0; c < *comments; ++c) {
    if (!reader.text()) return false;
  }
  return true;
}

}  // namespace

sound_problem check_vorbis_headers(std::span<const std::uint8_t> file) {
  if (file.size() < 4 || std::memcmp(file.data(), "OggS", 4) != 0) return sound_problem::not_ogg_vorbis;
  ogg_packet_reader packets(file);
  const std::optional<std::span<const std::uint8_t>> identification = packets.next();
  if (!identification) return sound_problem::damaged;
  if (!is_header(*identification, identification_type)) {
    // A damaged first page is passed over, and the stream seems to begin at the second.
    return packets.skipped_bytes() ? sound_problem::damaged : sound_problem::not_ogg_vorbis;
  }
  const std::optional<std::span<const std::uint8_t>> comment = packets.next();
  if (!comment || !is_header(*comment, comment_type) || !comment_lengths_fit(*comment)) return sound_problem::damaged;
  return sound_problem::none;
}
