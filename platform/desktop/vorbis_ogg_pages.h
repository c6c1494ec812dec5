// The Ogg framing around a Vorbis stream, walked page by page.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// True when the bytes are whole Ogg pages, one after another, the last of them marked as the end
// of the stream.  A file cut short ends inside a page or before its last page; the decoder would
// play such a file up to the cut, but we treat it as undecodable.
bool ogg_stream_is_complete(std::span<const std::uint8_t> file);

// The packet of the given number (from 0) in a complete stream, put together from its segments,
// which may run over several pages; nothing when the stream has fewer packets.
std::optional<std::vector<std::uint8_t>> ogg_packet(std::span<const std::uint8_t> file, std::size_t number);
