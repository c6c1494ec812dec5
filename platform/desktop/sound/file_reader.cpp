#include "platform/desktop/sound/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/desktop/sound/file_limits.h"

namespace {

class file_descriptor {
 public:
  explicit file_descriptor(int fd) : fd_(fd) {}
  ~file_descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

sound_problem problem_of_open(int error) {
  return error == ENOENT || error == ENOTDIR ? sound_problem::missing : sound_problem::unreadable;
}

// Reads to the end, which for a regular file of `size` bytes is at most that many.
bool read_all(int fd, std::vector<std::uint8_t>& bytes, std::size_t size) {
  bytes.resize(size);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t now = ::read(fd, bytes.data() + got, size - got);
    if (now < 0 && errno == EINTR) continue;
    if (now < 0) return false;
    if (now == 0) break;  // it shrank since fstat
    got += static_cast<std::size_t>(now);
  }
  bytes.resize(got);
  return true;
}

}  // namespace

sound_file_bytes read_sound_file(const std::string& path) {
  // Non-blocking, so that a FIFO put there after any check by name cannot hold the game: what
  // the descriptor is decides, not what the name was.
  const file_descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return {{}, problem_of_open(errno)};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return {{}, sound_problem::unreadable};
  if (!S_ISREG(status.st_mode)) return {{}, sound_problem::not_a_regular_file};
  if (static_cast<std::uint64_t>(status.st_size) > largest_sound_file) return {{}, sound_problem::too_large};
  sound_file_bytes read;
  if (!read_all(file.get(), read.bytes, static_cast<std::size_t>(status.st_size))) {
    return {{}, sound_problem::unreadable};
  }
  return read;
}
