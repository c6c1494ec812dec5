// The end prompt's line input, the same for every implementation.
#include "platform/platform.h"

namespace {
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;
}  // namespace

bool platform::input_line(std::string& reply, bool new_line) {
  begin_line_input();
  reply.clear();
  while (true) {
    if (stop_requested()) {
      end_line_input();
      return false;
    }
    const std::optional<key_entry> entry = keys_.pop();
    if (!entry) {
      wait_for_line_key();
      continue;
    }
    const std::uint8_t c = entry->character;
    if (c == enter) break;
    std::lock_guard<std::mutex> hold(page_lock_);
    if (c == backspace) {
      if (!reply.empty()) {
        reply.pop_back();
        page_.erase_last_character();
      }
    } else if (c >= 32) {
      reply.push_back(static_cast<char>(c));
      page_.print_text(std::string_view(reply).substr(reply.size() - 1), false);
    }
  }
  if (new_line) print_text("", true);
  end_line_input();
  return true;
}
