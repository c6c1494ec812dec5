/*
 * Spawns test programs with posix_spawnp, with the test's own environment plus changes, their
 * descriptors set by the file actions of a spawn_plan. child_process reaps its child without
 * blocking and keeps the first status it gets, so running, wait_for_exit and terminate all read
 * that one stored value. Its destructor kills and reaps a child that still runs. run_tool reads a
 * short-lived tool's standard output through a pipe until end of file or a deadline, killing it
 * when time runs out.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

// The result is sorted by name, a change replacing an inherited value or an earlier change of the
// same name. Inherited entries without '=' are dropped.
std::vector<std::string> merged_environment(const environment_changes& changes) {
  std::map<std::string, std::string> values;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) values[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) values[name] = value;
  std::vector<std::string> merged;
  for (const auto& [name, value] : values) merged.push_back(name + "=" + value);
  return merged;
}

// The pointers point into `texts`, so they hold only while that vector lives unchanged. The null
// ends the list as argv and envp need.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

struct spawn_plan {
  posix_spawn_file_actions_t actions;
  // Destroys the file actions on every way out of its scope, the throw in spawn included.
  spawn_plan() { posix_spawn_file_actions_init(&actions); }
  ~spawn_plan() { posix_spawn_file_actions_destroy(&actions); }
};

pid_t spawn(std::vector<std::string> arguments, const environment_changes& environment, spawn_plan& plan) {
  std::vector<std::string> variables = merged_environment(environment);
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(variables);
  pid_t pid = -1;
  // posix_spawnp returns its error number instead of setting errno, so strerror is given that
  // result.
  const int error = posix_spawnp(&pid, argv[0], &plan.actions, nullptr, argv.data(), envp.data());
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
  return pid;
}

// Only a normal exit gives its status: a death by signal becomes -1.
std::optional<int> decoded(int raw_status) { return WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : -1; }

}  // namespace

child_process::child_process(const std::vector<std::string>& arguments, const environment_changes& environment,
                             const std::string& output_file, bool fd3_pipe, standard_streams streams) {
  spawn_plan plan;
  if (streams == standard_streams::closed) {
    for (const int descriptor : {0, 1, 2}) posix_spawn_file_actions_addclose(&plan.actions, descriptor);
  } else {
    const std::string sink = output_file.empty() ? "/dev/null" : output_file;
    // The actions run in order, so 1 is opened on the sink and then copied to 2, and both streams
    // share one file offset.
    posix_spawn_file_actions_addopen(&plan.actions, 1, sink.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&plan.actions, 1, 2);
  }
  int fds[2] = {-1, -1};
  if (fd3_pipe) {
    // Both ends are close-on-exec. The dup2 onto 3 makes a copy without that flag, so the child
    // keeps only descriptor 3 of the pipe.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&plan.actions, fds[1], 3);
  }
  pid_ = spawn(arguments, environment, plan);
  if (fd3_pipe) {
    // The parent drops its write end, so a reader of fd3_read_ sees end of file once the child's
    // descriptor 3 closes.
    close(fds[1]);
    fd3_read_ = fds[0];
  }
}

child_process::~child_process() {
  if (running()) {
    kill(pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
  }
  if (fd3_read_ >= 0) close(fd3_read_);
}

// A zero limit checks once and does not sleep.
bool child_process::running() { return !wait_for_exit(0ms).has_value(); }

std::optional<int> child_process::wait_for_exit(std::chrono::milliseconds limit) {
  const auto deadline = steady::now() + limit;
  // Once status_ is set, waitpid is not called again for a pid that has already been reaped.
  while (!status_) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = decoded(raw);
      break;
    }
    if (steady::now() >= deadline) break;
    std::this_thread::sleep_for(5ms);
  }
  return status_;
}

void child_process::terminate(std::chrono::milliseconds grace) {
  if (!running()) return;
  kill(pid_, SIGTERM);
  // After SIGKILL it waits one more grace period for the reap. A child that died this way reads
  // -1.
  if (!wait_for_exit(grace)) {
    kill(pid_, SIGKILL);
    wait_for_exit(grace);
  }
}

void child_process::send_signal(int number) {
  if (running()) kill(pid_, number);
}

tool_result run_tool(const std::vector<std::string>& arguments, const environment_changes& environment,
                     std::chrono::milliseconds limit) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  spawn_plan plan;
  // Only standard output reaches the pipe; standard error goes to /dev/null.
  posix_spawn_file_actions_adddup2(&plan.actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&plan.actions, 2, "/dev/null", O_WRONLY, 0);
  const pid_t pid = spawn(arguments, environment, plan);
  close(fds[1]);

  tool_result result;
  const auto deadline = steady::now() + limit;
  bool open = true;
  while (open && steady::now() < deadline) {
    pollfd readable{fds[0], POLLIN, 0};
    // Polling in 20 ms steps checks the deadline again even while the tool writes nothing.
    if (poll(&readable, 1, 20) <= 0) continue;
    char chunk[65536];
    const ssize_t got = read(fds[0], chunk, sizeof chunk);
    // A read of 0 means every write end has closed, so the loop stops.
    if (got <= 0) open = false;
    else result.output.append(chunk, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  int raw = 0;
  if (open) kill(pid, SIGKILL);  // out of time
  waitpid(pid, &raw, 0);
  // When time ran out the status is -1, whatever the killed tool's raw status was.
  result.status = open ? -1 : *decoded(raw);
  return result;
}
