// The packets of an Ogg stream held in memory, one after another, as libogg puts them together
// from pages: for looking at a Vorbis stream's headers before the decoder trusts them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <ogg/ogg.h>

class ogg_packet_reader {
 public:
  explicit ogg_packet_reader(std::span<const std::uint8_t> file);
  ~ogg_packet_reader();
  ogg_packet_reader(const ogg_packet_reader&) = delete;
  ogg_packet_reader& operator=(const ogg_packet_reader&) = delete;

  // The next packet of the first logical stream, valid until the next call; nothing at the end
  // of the bytes or where a page is missing or damaged (libogg checks each page's checksum).
  std::optional<std::span<const std::uint8_t>> next();
  // True once bytes that were no whole, sound page have been passed over.
  bool skipped_bytes() const { return skipped_bytes_; }

 private:
  bool next_page();  // hands the next page of the stream to libogg; false at the end
  bool feed();       // gives libogg more of the bytes; false when none are left

  std::span<const std::uint8_t> unread_;
  ogg_sync_state sync_{};
  ogg_stream_state stream_{};
  bool stream_started_ = false;
  bool skipped_bytes_ = false;
};
