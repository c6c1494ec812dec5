#include "tests/e2e/xvfb_server.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

constexpr int ready_limit_ms = 10000;

// Xvfb writes the display number it found free to the descriptor once it is ready.
std::string read_display_number(int fd) {
  std::string number;
  pollfd readable{fd, POLLIN, 0};
  while (number.find('\n') == std::string::npos) {
    if (poll(&readable, 1, ready_limit_ms) <= 0) throw std::runtime_error("Xvfb did not start");
    char chunk[16];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) throw std::runtime_error("Xvfb ended before it was ready");
    number.append(chunk, static_cast<std::size_t>(got));
  }
  return number.substr(0, number.find('\n'));
}

}  // namespace

xvfb_server::xvfb_server(int width, int height) {
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = std::make_unique<child_process>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
      environment_changes{}, std::string{}, true);
  display_ = ":" + read_display_number(server_->read_fd3());
}

xvfb_server::~xvfb_server() { server_->terminate(); }
