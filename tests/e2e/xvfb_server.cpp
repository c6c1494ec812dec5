#include "tests/e2e/xvfb_server.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

constexpr int ready_limit_ms = 20000;

// Xvfb writes its display number to the descriptor once it takes connections; nothing when it
// ends or stays silent first.
std::optional<std::string> ready_line(int fd) {
  std::string number;
  pollfd readable{fd, POLLIN, 0};
  while (number.find('\n') == std::string::npos) {
    if (poll(&readable, 1, ready_limit_ms) <= 0) return std::nullopt;
    char chunk[16];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    number.append(chunk, static_cast<std::size_t>(got));
  }
  return number.substr(0, number.find('\n'));
}

// A connection of our own, and a request answered over it, by the process `server` and no other.
bool answers_as(const std::string& display, pid_t server) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  XSync(connection, False);
  ucred peer{};
  socklen_t size = sizeof peer;
  const bool ours =
      getsockopt(ConnectionNumber(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == server;
  XCloseDisplay(connection);
  return ours;
}

std::string lock_file(int number) { return "/tmp/.X" + std::to_string(number) + "-lock"; }
std::string socket_file(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

// The process that a server's lock file names, if it can be read.
std::optional<pid_t> lock_owner(int number) {
  std::ifstream in(lock_file(number));
  long pid = 0;
  if (in >> pid) return static_cast<pid_t>(pid);
  return std::nullopt;
}

}  // namespace

xvfb_server::xvfb_server(int width, int height, const std::vector<std::string>& extra_arguments) {
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::optional<display_claim> claim = display_claim::first_where(
      [&](const display_claim& tried) { return start(tried, screen, extra_arguments); });
  if (!claim) throw std::runtime_error("no X server of our own could be started");
  claim_.emplace(std::move(*claim));
}

// Something that holds the display already (a server left over by a killed run) stops ours from
// starting, or answers in its place: then this display is passed over.
//
// -noreset: by default the server starts itself afresh whenever its last client leaves, and turns
// away whoever connects meanwhile; so the program starting while a short-lived tool (or our own
// round trip) has just closed its connection would find no display.
bool xvfb_server::start(const display_claim& claim, const std::string& screen,
                        const std::vector<std::string>& extra_arguments) {
  display_ = ":" + std::to_string(claim.number());
  std::vector<std::string> arguments{"Xvfb", display_, "-displayfd", "3", "-noreset", "-screen", "0", screen,
                                     "-nolisten", "tcp"};
  arguments.insert(arguments.end(), extra_arguments.begin(), extra_arguments.end());
  server_ = std::make_unique<child_process>(arguments, environment_changes{}, std::string{}, true);
  if (ready_line(server_->read_fd3()) == std::to_string(claim.number()) && answers_as(display_, server_->pid())) {
    return true;
  }
  server_->terminate();
  server_.reset();
  return false;
}

xvfb_server::~xvfb_server() {
  server_->terminate();
  remove_leftovers();
}

void xvfb_server::kill_now(int signal) {
  kill(server_->pid(), signal);
  server_->wait_for_exit(10s);
  remove_leftovers();
}

// A server that ends by itself takes its files away; one killed leaves them, and they are its
// own: nobody else could take the display while we hold it.
void xvfb_server::remove_leftovers() const {
  const int number = claim_->number();
  if (lock_owner(number) == server_->pid()) unlink(lock_file(number).c_str());
  unlink(socket_file(number).c_str());
}
