/*
 * A single-producer, single-consumer ring. push writes the slot and then publishes the new tail
 * with release, and the consumer's acquire of tail makes that slot visible. Popping publishes head
 * the same way, so the producer reuses a slot only after it has been read.
 */
#include "platform/keyboard_buffer.h"

#include <limits>

namespace {
int next_slot(int slot) { return (slot + 1) % keyboard_buffer::slot_count; }
}  // namespace

std::string key_text(key_entry entry) {
  if (entry.character != 0) return std::string(1, static_cast<char>(entry.character));
  return std::string{'\0', static_cast<char>(entry.scan_code)};
}

bool keyboard_buffer::push(key_entry entry, std::int64_t stamp) {
  const int tail = tail_.load(std::memory_order_relaxed);
  // One slot stays empty so that full (tail just behind head) can be told apart from empty (the
  // two equal).
  if (next_slot(tail) == head_.load(std::memory_order_acquire)) return false;
  slots_[tail] = {entry, stamp};
  tail_.store(next_slot(tail), std::memory_order_release);
  return true;
}

std::optional<key_entry> keyboard_buffer::pop_due(std::int64_t time) {
  const int head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
  const slot oldest = slots_[head];
  // A stamp still in the future leaves the entry in place, and it holds back every newer entry
  // behind it.
  if (oldest.stamp > time) return std::nullopt;
  head_.store(next_slot(head), std::memory_order_release);
  return oldest.entry;
}

std::optional<key_entry> keyboard_buffer::pop() { return pop_due(std::numeric_limits<std::int64_t>::max()); }

std::string keyboard_buffer::pop_text() {
  const std::optional<key_entry> entry = pop();
  return entry ? key_text(*entry) : std::string{};
}

bool keyboard_buffer::empty() const {
  return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
}
