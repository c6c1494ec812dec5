// Finished frames handed from the thread that makes them to the window thread, without waiting.
//
// Three frame buffers: the producer fills its back buffer and swaps it with the ready one; the
// window thread swaps its front buffer with the ready one when a new frame has come.  Neither
// side ever waits for the other, and a frame that is followed by a newer one before the window
// takes it is simply never shown.
#pragma once

#include <array>
#include <atomic>

#include "platform/software_page.h"

class frame_handover {
 public:
  // Producer side.  One producer at a time: the desktop platform makes frames only while it
  // holds the page lock, whichever of its threads makes them.
  frame_pixels& back() { return frames_[back_]; }
  void publish();

  // Consumer side (the window thread): the newest finished frame if one came since the last
  // call, else nullptr.  The frame stays valid until the next call.
  const frame_pixels* take_newest();

 private:
  static constexpr int index_mask = 3;
  static constexpr int fresh_bit = 4;

  std::array<frame_pixels, 3> frames_{};
  int back_ = 0;   // the producer's own
  int front_ = 1;  // the consumer's own
  // The ready buffer's index, with fresh_bit set when the producer published it and the consumer
  // has not taken it yet.  Swapped by both sides: release publishes a frame's pixels, acquire
  // takes them.
  std::atomic<int> ready_{2};
};
