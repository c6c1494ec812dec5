/*
 * Takes packet number 1 from ogg_packet and checks its type byte and "vorbis". It then walks the
 * vendor length and every comment length, and accepts only when each one ends inside the packet.
 */
#include "platform/desktop/vorbis_comment_header.h"

#include <cstring>
#include <optional>
#include <vector>

#include "platform/desktop/vorbis_ogg_pages.h"

namespace {

constexpr std::size_t comment_packet_number = 1;
constexpr std::uint8_t comment_packet_type = 3;

// Reads the header's 32-bit lengths one after another, refusing any that runs past its end.
class length_reader {
 public:
  explicit length_reader(const std::vector<std::uint8_t>& packet) : packet_(packet) {}

  bool skip(std::size_t bytes) {
    // Compares with the bytes left rather than adding to at_, so a length near 4 GB cannot
    // overflow; at_ never passes the size, so the subtraction cannot wrap.
    if (bytes > packet_.size() - at_) return false;
    at_ += bytes;
    return true;
  }
  std::optional<std::uint32_t> length() {
    if (packet_.size() - at_ < 4) return std::nullopt;
    // Little-endian: the bytes 05 00 00 00 give 5. The top byte is cast first, since the int it
    // would be promoted to cannot take a shift of 24 into its sign bit.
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
  // A reference, so the reader must not outlive the packet, which lives until the function
  // returns.
  const std::vector<std::uint8_t>& packet_;
  std::size_t at_ = 0;
};

}  // namespace

bool comment_header_is_sound(std::span<const std::uint8_t> file) {
  const std::optional<std::vector<std::uint8_t>> packet = ogg_packet(file, comment_packet_number);
  if (!packet || packet->size() < 7 || (*packet)[0] != comment_packet_type ||
      std::memcmp(packet->data() + 1, "vorbis", 6) != 0) {
    return false;
  }
  length_reader reader(*packet);
  // Cannot fail, since the size was checked to be at least 7.
  reader.skip(7);
  if (!reader.text()) return false;  // the vendor
  const std::optional<std::uint32_t> comments = reader.length();
  if (!comments) return false;
  // Each pass uses at least 4 bytes or fails, so a huge comment count stops at the packet's end.
  for (std::uint32_t c = 0; c < *comments; ++c) {
    if (!reader.text()) return false;
  }
  return true;
}
