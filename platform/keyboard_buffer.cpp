#include "platform/keyboard_buffer.h"

namespace {
int next_slot(int slot) { return (slot + 1) % keyboard_buffer::slot_count; }
}  // namespace

bool keyboard_buffer::push(key_entry entry) {
  const int tail = tail_.load(std::memory_order_relaxed);
  if (next_slot(tail) == head_.load(std::memory_order_acquire)) return false;
  slots_[tail] = entry;
  tail_.store(next_slot(tail), std::memory_order_release);
  return true;
}

std::optional<key_entry> keyboard_buffer::pop() {
  const int head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
  const key_entry entry = slots_[head];
  head_.store(next_slot(head), std::memory_order_release);
  return entry;
}

std::string keyboard_buffer::pop_text() {
  const std::optional<key_entry> entry = pop();
  if (!entry) return {};
  if (entry->character != 0) return std::string(1, static_cast<char>(entry->character));
  return std::string{'\0', static_cast<char>(entry->scan_code)};
}

bool keyboard_buffer::empty() const {
  return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
}
