#include "platform/desktop/sound/ogg_packet_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// Headers come first, so a few pages' worth is usually all that is ever handed over.
constexpr std::size_t feed_size = 4096;

}  // namespace

ogg_packet_reader::ogg_packet_reader(std::span<const std::uint8_t> file) : unread_(file) { ogg_sync_init(&sync_); }

ogg_packet_reader::~ogg_packet_reader() {
  if (stream_started_) ogg_stream_clear(&stream_);
  ogg_sync_clear(&sync_);
}

std::optional<std::span<const std::uint8_t>> ogg_packet_reader::next() {
  while (true) {
    ogg_packet packet{};
    const int result = stream_started_ ? ogg_stream_packetout(&stream_, &packet) : 0;
    if (result < 0) return std::nullopt;  // a gap: a page is missing
    if (result > 0) return std::span<const std::uint8_t>(packet.packet, static_cast<std::size_t>(packet.bytes));
    if (!next_page()) return std::nullopt;
  }
}

bool ogg_packet_reader::next_page() {
  ogg_page page{};
  while (true) {
    const int result = ogg_sync_pageout(&sync_, &page);
    if (result < 0) skipped_bytes_ = true;
    if (result == 0 && !feed()) return false;
    if (result <= 0) continue;
    if (!stream_started_) {
      ogg_stream_init(&stream_, ogg_page_serialno(&page));
      stream_started_ = true;
    }
    // Pages of other streams are refused here, and passed over.
    if (ogg_stream_pagein(&stream_, &page) == 0) return true;
  }
}

bool ogg_packet_reader::feed() {
  if (unread_.empty()) return false;
  const std::size_t size = std::min(unread_.size(), feed_size);
  char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(size));
  if (!buffer) return false;
  std::memcpy(buffer, unread_.data(), size);
  ogg_sync_wrote(&sync_, static_cast<long>(size));
  unread_ = unread_.subspan(size);
  return true;
}
