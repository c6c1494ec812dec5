// An X server of the test's own: Xvfb with no window manager, on a display that no other server
// shares, whatever runs beside the test.
#pragma once

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/display_claim.h"

class xvfb_server {
 public:
  // Returns once a client of ours has connected to the server and made a round trip with it, the
  // server being our own child; a server that does not get there is ended and another started.
  // `extra_arguments` go to Xvfb after ours (e.g. {"-extension", "GLX"} for a server without GLX).
  xvfb_server(int width, int height, const std::vector<std::string>& extra_arguments = {});
  ~xvfb_server();  // ends the server

  const std::string& display() const { return display_; }  // e.g. ":400"

  // Kills the server as a crash would (or ends it with another `signal`), waits for its end, and
  // takes its lock file and socket away at once, so that no server started after it meets them.
  void kill_now(int signal = SIGKILL);

 private:
  bool start(const display_claim& claim, const std::string& screen, const std::vector<std::string>& extra_arguments);
  void remove_leftovers() const;

  std::optional<display_claim> claim_;  // held until the server and its files are gone
  std::unique_ptr<child_process> server_;
  std::string display_;
};
