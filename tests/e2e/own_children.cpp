/*
 * Finds processes by scanning /proc. own_child_named walks the numeric entries and returns the
 * first whose stat line gives `name` and this process as parent. resident_kib reads the VmRSS
 * figure from a process's status file.
 */
#include "tests/e2e/own_children.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// /proc/PID/stat: "pid (comm) state ppid ...", where comm may hold spaces and parentheses.
bool is_own_child_named(const std::filesystem::path& stat_file, const std::string& name) {
  std::ifstream in(stat_file);
  std::string line;
  if (!std::getline(in, line)) return false;
  // The name runs from the first '(' to the last ')', so a command name holding spaces or
  // parentheses still reads whole; state and parent pid follow the last ')'.
  const auto open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || line.substr(open + 1, close - open - 1) != name) {
    return false;
  }
  std::istringstream rest(line.substr(close + 1));
  char state = 0;
  pid_t parent = 0;
  return rest >> state >> parent && parent == getpid();
}

}  // namespace

std::optional<pid_t> own_child_named(const std::string& name) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (is_own_child_named(entry.path() / "stat", name)) return static_cast<pid_t>(std::stol(pid));
  }
  return std::nullopt;
}

std::optional<long> resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // substr(6) drops the "VmRSS:" label, and stol skips the spaces and stops at " kB", so "VmRSS:
    // 1234 kB" gives 1234.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return std::nullopt;
}
