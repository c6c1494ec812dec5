/*
 * Claims display numbers by locking, in a file under /tmp, the byte whose offset is the number.
 * Each claim has its own descriptor, and closing it in the destructor lets the number go.
 * first_where claims numbers upward one at a time, handing each to a starter, and a claim that is
 * not returned is let go.
 */
#include "tests/e2e/display_claim.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr const char* claims_file = "/tmp/molderholt-test-displays.lock";

// An open-file-description lock belongs to this descriptor alone, so two claims of one process
// exclude each other just as two processes do.
bool lock_byte(int fd, int at) {
  struct flock byte {};
  byte.l_type = F_WRLCK;
  byte.l_whence = SEEK_SET;
  byte.l_start = at;
  byte.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &byte) == 0;
}

}  // namespace

std::optional<display_claim> display_claim::first_free(int from) {
  for (int number = std::max(from, first_display); number < first_display + display_count; ++number) {
    // Each try opens a descriptor of its own, since the lock belongs to it. A number already held
    // closes that descriptor, and the next number is tried.
    const int fd = open(claims_file, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw std::runtime_error(std::string("cannot open ") + claims_file + ": " + std::strerror(errno));
    if (lock_byte(fd, number)) return display_claim(fd, number);
    close(fd);
  }
  return std::nullopt;
}

std::optional<display_claim> display_claim::first_where(const std::function<bool(const display_claim&)>& start,
                                                       int tries) {
  int from = first_display;
  for (int tried = 0; tried < tries; ++tried) {
    std::optional<display_claim> claim = first_free(from);
    if (!claim) break;
    // The next search starts past this number. This claim is destroyed at the end of the pass
    // unless returned, so a failed number is let go and is not tried again by this call.
    from = claim->number() + 1;
    if (start(*claim)) return claim;
  }
  return std::nullopt;
}

display_claim::display_claim(display_claim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), number_(other.number_) {}

display_claim::~display_claim() {
  if (fd_ >= 0) close(fd_);
}
