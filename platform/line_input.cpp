// The end prompt's line input, the same for every implementation.
#include "platform/platform.h"

namespace {
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;
}  // namespace

// Keys already waiting in the buffer are taken first, as typed.  Every key with a character is
// typed except Backspace and Enter; keys without one (arrows, function keys) are passed over.
bool platform::input_line(std::string& reply, bool new_line) {
  begin_line_input();
  std::string line;
  while (!stop_requested()) {
    const std::optional<key_entry> entry = keys_.pop();
    if (!entry) {
      wait_for_line_key();
      continue;
    }
    const std::uint8_t character = entry->character;
    if (character == enter) {
      reply = line;
      if (new_line) print_text("", true);
      end_line_input();
      return true;
    }
    if (character == backspace) {
      if (line.empty()) continue;  // the prompt before the line is not taken back
      line.pop_back();
      page_change hold(*this);
      page_.erase_last_character();
    } else if (character != 0) {
      line.push_back(static_cast<char>(character));
      print_text(std::string_view(&line.back(), 1), false);
    }
  }
  end_line_input();
  return false;
}
