// The tests' own X servers: each on a display of its own, answering as itself, and one killed
// leaves nothing behind that the next server could meet.
#include "tests/e2e/xvfb_server.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would otherwise change.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

fs::path socket_of(const std::string& display) { return "/tmp/.X11-unix/X" + display.substr(1); }

bool answers(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  XSync(connection, False);
  XCloseDisplay(connection);
  return true;
}

TEST(xvfb_servers, a_display_claimed_is_nobody_elses_until_it_is_let_go) {
  std::optional<display_claim> first = display_claim::first_free();
  ASSERT_TRUE(first);
  const int number = first->number();
  const std::optional<display_claim> second = display_claim::first_free(number);
  ASSERT_TRUE(second);
  EXPECT_GT(second->number(), number);
  // Claims let go are free again: more claims one after another than the range holds.
  for (int claim = 0; claim <= display_claim::display_count; ++claim) {
    ASSERT_TRUE(display_claim::first_free()) << "claim " << claim;
  }
}

TEST(xvfb_servers, side_by_side_each_answers_on_a_display_of_its_own_and_one_killed_leaves_no_files) {
  xvfb_server first(64, 64);
  auto second = std::make_unique<xvfb_server>(64, 64);
  EXPECT_NE(first.display(), second->display());
  EXPECT_TRUE(answers(first.display()));
  EXPECT_TRUE(answers(second->display()));
  const std::string killed = second->display();
  ASSERT_TRUE(fs::exists(socket_of(killed)));
  second->kill_now();
  EXPECT_FALSE(fs::exists(socket_of(killed)));
  EXPECT_FALSE(fs::exists("/tmp/.X" + killed.substr(1) + "-lock"));
  EXPECT_FALSE(answers(killed));
  second.reset();
  EXPECT_TRUE(answers(first.display()));
}

// The program often connects just as a tool (xdotool, a screenshot) has closed the last connection.
TEST(xvfb_servers, take_a_connection_at_once_after_the_last_client_has_gone) {
  const xvfb_server server(64, 64);
  for (int client = 0; client < 100; ++client) ASSERT_TRUE(answers(server.display())) << "client " << client;
}

// A server nobody claims, as one left behind by a killed run would be: started on a display of
// ours, which is then let go. Another suite running this test at the same moment may have such a
// server of its own on the first display that is free, and ours cannot start there: then the next
// display is taken.
struct unclaimed_server {
  std::string display;
  std::unique_ptr<child_process> process;
};

std::optional<unclaimed_server> start_unclaimed_server() {
  unclaimed_server server;
  const bool started = display_claim::first_where([&server](const display_claim& claim) {
    server.display = ":" + std::to_string(claim.number());
    server.process = std::make_unique<child_process>(
        std::vector<std::string>{"Xvfb", server.display, "-displayfd", "3", "-screen", "0", "64x64x24", "-nolisten",
                                 "tcp"},
        environment_changes{}, std::string{}, true);
    char ready[16];
    return read(server.process->read_fd3(), ready, sizeof ready) > 0;
  }).has_value();  // the claim let go here
  if (!started) return std::nullopt;
  return server;
}

// The first display that was free held by such a server: the next server of ours passes it over.
TEST(xvfb_servers, a_display_held_by_a_server_left_behind_is_passed_over) {
  const std::optional<unclaimed_server> left_behind = start_unclaimed_server();
  ASSERT_TRUE(left_behind);
  const std::string& held = left_behind->display;

  const xvfb_server ours(64, 64);
  EXPECT_NE(ours.display(), held);
  EXPECT_TRUE(answers(ours.display()));
  EXPECT_TRUE(answers(held));
  // Killed, not ended: a server ending by itself removes the socket file of its display, which by
  // then may be another's (nobody holds the claim), while a killed one leaves it, as any killed
  // server does, to the next server of that display.
}

}  // namespace
