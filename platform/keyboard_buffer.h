// The keyboard buffer: 16 two-byte slots, one always kept empty, so 15 keys can wait.
//
// One producer (the thread that sees key events) and one consumer (the game thread) meet here
// through two atomic indexes and nothing else; a key that finds the buffer full is dropped.
//
// Each entry may carry a stamp, its arrival time on whatever clock the producer and consumer
// agree on, so that a consumer can take it only once its own time has reached the stamp.  The
// stamp rides beside the entry and is not part of it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

struct key_entry {
  std::uint8_t character = 0;  // 0 for a key without a character
  std::uint8_t scan_code = 0;
};

// An entry as the game reads keys: its character when it has one, else a zero byte then the scan
// code.
std::string key_text(key_entry entry);

class keyboard_buffer {
 public:
  static constexpr int slot_count = 16;

  // Producer side.  Returns false when the buffer was full and the key was dropped.  Stamps must
  // not go down from one push to the next.
  bool push(key_entry entry, std::int64_t stamp = 0);
  // Every key-down event, whether or not it made an entry (Shift alone counts too).
  void note_key_down() { key_downs_.fetch_add(1, std::memory_order_release); }

  // Consumer side.
  std::optional<key_entry> pop();
  // The oldest entry, if its stamp is `time` or earlier.
  std::optional<key_entry> pop_due(std::int64_t time);
  // The oldest entry as the game reads keys (`key_text`), or empty when none waits.
  std::string pop_text();
  bool empty() const;
  std::uint64_t key_downs() const { return key_downs_.load(std::memory_order_acquire); }

 private:
  struct slot {
    key_entry entry;
    std::int64_t stamp;
  };
  std::array<slot, slot_count> slots_{};  // written by the producer, read by the consumer
  std::atomic<int> head_{0};  // next slot to read: written by the consumer only
  std::atomic<int> tail_{0};  // next slot to write: written by the producer only
  std::atomic<std::uint64_t> key_downs_{0};  // counted by the producer, read by the consumer
};
