#include "platform/desktop/frame_handover.h"

void frame_handover::publish() {
  const int previous = ready_.exchange(back_ | fresh_bit, std::memory_order_acq_rel);
  back_ = previous & index_mask;
}

const frame_pixels* frame_handover::take_newest() {
  // Only the producer sets the fresh bit and only this side clears it, so once seen it stays.
  if ((ready_.load(std::memory_order_relaxed) & fresh_bit) == 0) return nullptr;
  const int previous = ready_.exchange(front_, std::memory_order_acq_rel);
  front_ = previous & index_mask;
  return &frames_[front_];
}
