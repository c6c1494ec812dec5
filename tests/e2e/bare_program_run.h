// The real program on an X server of its own without a game session: no connection of the test's
// waits for its window, so it can be met during start-up, and it can be started through a
// launcher (another user, a limit) that a session does not know of.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/xvfb_server.h"

struct bare_run_options {
  std::vector<std::string> launcher;  // goes before the program's name, e.g. {"prlimit", "--nproc=1"}
  environment_changes environment;    // on top of the display and the sound settings
  bool folder_open_to_all = false;    // for a program that runs as another user
  std::vector<std::string> server_arguments;  // Xvfb's own, e.g. {"-extension", "GLX"}
  std::string program = MOLDERHOLT_PROGRAM;
};

class bare_program_run {
 public:
  explicit bare_program_run(const bare_run_options& options = {});  // starts the server and the program
  ~bare_program_run();  // ends the program, if it still runs, and the server
  bare_program_run(const bare_program_run&) = delete;
  bare_program_run& operator=(const bare_program_run&) = delete;

  child_process& program() { return *program_; }
  const std::string& display() const { return server_.display(); }
  std::filesystem::path sound_file() const { return folder_ / "sound.wav"; }
  std::string output() const;  // what the program wrote to standard output and error

 private:
  std::filesystem::path folder_;
  xvfb_server server_;
  std::unique_ptr<child_process> program_;
};
