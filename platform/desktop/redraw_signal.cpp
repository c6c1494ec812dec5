#include "platform/desktop/redraw_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

// Non-blocking, so that a raise can never wait (the counter would have to reach 2^64 - 1 first).
redraw_signal::redraw_signal() : descriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "cannot make the redraw signal");
}

redraw_signal::~redraw_signal() {
  if (descriptor_ >= 0) close(descriptor_);
}

void redraw_signal::raise() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(descriptor_, &one, sizeof one);
}

void redraw_signal::lower() {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t read_bytes = read(descriptor_, &count, sizeof count);
}
