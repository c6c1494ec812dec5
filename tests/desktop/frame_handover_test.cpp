// Finished frames handed to the window thread: run under ThreadSanitizer too.
#include "platform/desktop/frame_handover.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Tests the frame handover, where the producer fills `back()` and calls `publish()`, and the
// window thread calls `take_newest()`, which returns null when nothing new has been published.
// `fill` stamps every pixel with the frame's number, so `is_whole` catches a frame mixed from two.
void fill(frame_pixels& frame, std::uint32_t value) { std::fill(frame.begin(), frame.end(), value); }

bool is_whole(const frame_pixels& frame) {
  return std::all_of(frame.begin(), frame.end(), [&](std::uint32_t p) { return p == frame.front(); });
}

TEST(frame_handover, the_window_gets_only_the_newest_frame_and_each_only_once) {
  auto frames = std::make_unique<frame_handover>();
  EXPECT_EQ(frames->take_newest(), nullptr);
  for (std::uint32_t n = 1; n <= 3; ++n) {
    fill(frames->back(), n);
    frames->publish();
  }
  const frame_pixels* shown = frames->take_newest();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->front(), 3u);
  EXPECT_EQ(frames->take_newest(), nullptr);
}

TEST(frame_handover, a_window_thread_sees_whole_frames_in_order_and_the_last_one) {
  constexpr std::uint32_t frame_count = 300;
  auto frames = std::make_unique<frame_handover>();
  std::atomic<bool> game_done{false};

  std::thread game_thread([&] {
    for (std::uint32_t n = 1; n <= frame_count; ++n) {
      fill(frames->back(), n);
      frames->publish();
    }
    game_done.store(true);
  });
  std::uint32_t last_shown = 0;
  int torn = 0;
  int out_of_order = 0;
  while (true) {
    // `done` is read before taking a frame: if it was already true, every publish has happened, so
    // a null take really means nothing is left.
    const bool done = game_done.load();
    const frame_pixels* shown = frames->take_newest();
    if (!shown) {
      if (done) break;
      continue;
    }
    if (!is_whole(*shown)) ++torn;
    // Frames are numbered from 1 and `last_shown` starts at 0, so only a repeated or older frame
    // counts.
    if (shown->front() <= last_shown) ++out_of_order;
    last_shown = shown->front();
  }
  game_thread.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(out_of_order, 0);
  EXPECT_EQ(last_shown, frame_count);
}

}  // namespace
