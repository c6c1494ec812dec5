// The keyboard buffer between the window thread that fills it and the game thread that empties
// it: run under ThreadSanitizer too.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keyboard_buffer.h"

namespace {

key_entry numbered(int n) { return {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)}; }
int number_of(key_entry entry) { return entry.character | (entry.scan_code << 8); }

TEST(keyboard_buffer_threads, keys_come_out_in_order_and_only_a_full_buffer_drops_one) {
  constexpr int key_count = 20000;
  keyboard_buffer buffer;
  std::vector<int> accepted;  // the producer's own until it is joined
  std::atomic<bool> producer_done{false};

  std::thread window_thread([&] {
    for (int n = 0; n < key_count; ++n) {
      if (buffer.push(numbered(n))) accepted.push_back(n);
      buffer.note_key_down();
    }
    producer_done.store(true);
  });
  std::vector<int> received;
  while (true) {
    const bool done = producer_done.load();
    while (const std::optional<key_entry> entry = buffer.pop()) received.push_back(number_of(*entry));
    if (done) break;
  }
  window_thread.join();

  EXPECT_EQ(received, accepted);
  EXPECT_EQ(buffer.key_downs(), static_cast<std::uint64_t>(key_count));
  EXPECT_TRUE(buffer.empty());
}

TEST(keyboard_buffer_threads, holds_fifteen_keys_while_the_game_reads_none) {
  keyboard_buffer buffer;
  std::thread window_thread([&] {
    for (int n = 0; n < 20; ++n) buffer.push(numbered(n));
  });
  window_thread.join();
  for (int n = 0; n < 15; ++n) EXPECT_EQ(number_of(*buffer.pop()), n);
  EXPECT_FALSE(buffer.pop());
}

// A poll takes an entry only once its time has reached the entry's stamp; line input takes any.
TEST(keyboard_buffer_threads, a_stamped_entry_comes_out_only_once_the_time_reaches_its_stamp) {
  keyboard_buffer buffer;
  std::thread window_thread([&] {
    buffer.push(numbered(1), 100);
    buffer.push(numbered(2), 200);
  });
  window_thread.join();
  EXPECT_FALSE(buffer.pop_due(99));
  EXPECT_EQ(number_of(*buffer.pop_due(100)), 1);
  EXPECT_FALSE(buffer.pop_due(199));
  EXPECT_FALSE(buffer.empty());
  EXPECT_EQ(number_of(*buffer.pop()), 2);
  EXPECT_FALSE(buffer.pop_due(1000));
}

}  // namespace
