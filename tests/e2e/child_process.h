// Programs the end-to-end tests start: spawned, waited for with a time limit, and ended by
// whoever started them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Names and values added to (or replacing those of) the test's own environment.
using environment_changes = std::vector<std::pair<std::string, std::string>>;

// The child's standard output and error: into the output file, or closed with its standard input.
enum class standard_streams { to_output_file, closed };

class child_process {
 public:
  // Starts `arguments[0]` (looked up on PATH) with its standard output and error going to
  // `output_file`, or nowhere when it is empty; `fd3_pipe` gives the child a descriptor 3 that
  // writes into `read_fd3()`.
  child_process(const std::vector<std::string>& arguments, const environment_changes& environment,
                const std::string& output_file = {}, bool fd3_pipe = false,
                standard_streams streams = standard_streams::to_output_file);
  ~child_process();  // kills it if it still runs
  child_process(const child_process&) = delete;
  child_process& operator=(const child_process&) = delete;

  // The exit status once it has ended within `limit`; -1 for a death by signal.
  std::optional<int> wait_for_exit(std::chrono::milliseconds limit);
  bool running();
  void terminate(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
  void send_signal(int number);
  int read_fd3() const { return fd3_read_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  int fd3_read_ = -1;
};

struct tool_result {
  int status = -1;  // -1 when it did not end in time (it is killed then)
  std::string output;
};

// Runs a short-lived tool to its end, at most `limit`, and collects its standard output.
tool_result run_tool(const std::vector<std::string>& arguments, const environment_changes& environment,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
