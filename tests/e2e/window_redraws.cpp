#include "tests/e2e/window_redraws.h"

#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

using steady = std::chrono::steady_clock;

// The damage extension's requests, as its protocol gives them: there is no client library here.
constexpr std::uint8_t query_version = 0, create = 1;
constexpr std::uint8_t raw_rectangles = 0;  // a report for every drawing, none merged

struct query_version_request {
  std::uint8_t major, minor;
  std::uint16_t length;
  std::uint32_t client_major, client_minor;
};
struct create_request {
  std::uint8_t major, minor;
  std::uint16_t length;
  std::uint32_t damage, drawable;
  std::uint8_t level, pad[3];
};

// Sends one request of ours; xcb fills in its length.
template <typename request>
unsigned send(xcb_connection_t* c, request& body, bool has_reply) {
  iovec parts[3] = {{}, {}, {&body, sizeof body}};  // xcb's own use of the two before the request
  const xcb_protocol_request_t plan{1, nullptr, body.major, has_reply ? std::uint8_t{0} : std::uint8_t{1}};
  return xcb_send_request(c, has_reply ? 0 : XCB_REQUEST_CHECKED, parts + 2, &plan);
}

}  // namespace

struct window_redraws::connection {
  xcb_connection_t* c = nullptr;
  std::uint8_t notify_event = 0;
};

window_redraws::window_redraws(const std::string& display, unsigned long window)
    : x_(std::make_unique<connection>()) {
  x_->c = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(x_->c)) throw std::runtime_error("cannot connect to " + display);
  const char name[] = "DAMAGE";
  xcb_query_extension_reply_t* extension =
      xcb_query_extension_reply(x_->c, xcb_query_extension(x_->c, sizeof name - 1, name), nullptr);
  const bool present = extension && extension->present;
  const std::uint8_t major = present ? extension->major_opcode : 0;
  if (present) x_->notify_event = extension->first_event;
  std::free(extension);
  if (!present) throw std::runtime_error("the server at " + display + " gives no damage reports");

  query_version_request version{major, query_version, 0, 1, 1};
  std::free(xcb_wait_for_reply(x_->c, send(x_->c, version, true), nullptr));
  create_request watch{major, create, 0, xcb_generate_id(x_->c), static_cast<std::uint32_t>(window), raw_rectangles, {}};
  xcb_generic_error_t* error = xcb_request_check(x_->c, {send(x_->c, watch, false)});
  std::free(error);
  if (error) throw std::runtime_error("cannot watch window " + std::to_string(window));
}

window_redraws::~window_redraws() { xcb_disconnect(x_->c); }

// A picture is put into the window from its top-left corner down, in one piece or in several
// (a request has a largest size): the piece at the corner begins each picture.
double window_redraws::per_second_over(std::chrono::milliseconds span) {
  int redraws = 0;
  std::optional<std::uint32_t> first_ms;
  std::uint32_t last_ms = 0;
  for (const auto end = steady::now() + span; steady::now() < end;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->c)) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(event);
      if ((event->response_type & 0x7f) == x_->notify_event) {
        std::uint32_t timestamp_ms = 0;
        std::int16_t x = 0, y = 0;
        std::memcpy(&timestamp_ms, bytes + 12, 4);
        std::memcpy(&x, bytes + 16, 2);
        std::memcpy(&y, bytes + 18, 2);
        if (x == 0 && y == 0) {
          ++redraws;
          if (!first_ms) first_ms = timestamp_ms;
          last_ms = timestamp_ms;
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(x_->c)) break;
    pollfd reports{xcb_get_file_descriptor(x_->c), POLLIN, 0};
    poll(&reports, 1, 50);
  }
  if (redraws < 2 || last_ms == *first_ms) return 0;
  return (redraws - 1) * 1000.0 / static_cast<double>(last_ms - *first_ms);
}
