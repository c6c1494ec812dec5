// The standard descriptors the program was started without, opened on /dev/null before anything
// else can take their numbers.  Each case runs in a child process, whose descriptors it may close.
#include "platform/desktop/standard_descriptors.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

// One bit for each of descriptors 0, 1 and 2 that is open on /dev/null.
int on_dev_null() {
  int bits = 0;
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    if (!error && target == "/dev/null") bits |= 1 << descriptor;
  }
  return bits;
}

// In a child with `closed` closed: which of 0, 1 and 2 are on /dev/null afterwards.
int bits_after_opening_with(std::initializer_list<int> closed) {
  const pid_t child = fork();
  if (child == 0) {
    for (const int descriptor : closed) close(descriptor);
    open_missing_standard_descriptors();
    _exit(on_dev_null());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(standard_descriptors, each_one_closed_is_opened_on_dev_null_and_the_open_ones_are_left_alone) {
  const struct {
    std::initializer_list<int> closed;
    int on_dev_null;  // bit n for descriptor n
  } cases[] = {
      {{0}, 0b001}, {{1}, 0b010}, {{2}, 0b100}, {{0, 2}, 0b101}, {{1, 2}, 0b110}, {{0, 1, 2}, 0b111},
  };
  // The test runner's own streams may be /dev/null already: only what was closed is judged.
  const int already = on_dev_null();
  for (const auto& c : cases) {
    int closed_bits = 0;
    for (const int descriptor : c.closed) closed_bits |= 1 << descriptor;
    SCOPED_TRACE("closed: " + std::to_string(closed_bits));
    EXPECT_EQ(bits_after_opening_with(c.closed), c.on_dev_null | (already & ~closed_bits & 7));
  }
}

}  // namespace
