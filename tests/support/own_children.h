// The test process's own children as the system lists them: for reaching the X server or the
// program behind a game session, which keeps them to itself.  ctest runs each case in a process
// of its own, so a name or a program file picks out one child.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What /proc/PID/stat says of a process: its command name (at most 15 characters) and the
// fields after it, from the state on, so that fields[0] is the stat file's third field.
struct process_stat {
  std::string name;
  std::vector<std::string> fields;
};
std::optional<process_stat> read_process_stat(pid_t pid);

// The child of this process whose command name is `name`.
std::optional<pid_t> own_child_named(const std::string& name);
// The child of this process that runs the program in `file`.
std::optional<pid_t> own_child_running(const std::filesystem::path& file);

// The process's resident memory in KiB, from /proc; nothing once it has gone.
std::optional<long> resident_kib(pid_t pid);
