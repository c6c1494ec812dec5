#include "tests/support/own_children.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

namespace {

// The first child of this process that `wanted` picks out by its stat and its process id.
std::optional<pid_t> own_child(const std::function<bool(pid_t, const process_stat&)>& wanted) {
  std::error_code error;  // processes come and go while the folder is read
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    const std::optional<process_stat> stat = read_process_stat(pid);
    // fields[1] is the parent's process id.
    if (stat && stat->fields.size() > 1 && stat->fields[1] == std::to_string(getpid()) && wanted(pid, *stat))
      return pid;
  }
  return std::nullopt;
}

}  // namespace

// "pid (comm) state ppid ...", where comm may hold spaces and parentheses.
std::optional<process_stat> read_process_stat(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const auto open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  process_stat stat{line.substr(open + 1, close - open - 1), {}};
  std::istringstream rest(line.substr(close + 1));
  for (std::string field; rest >> field;) stat.fields.push_back(field);
  return stat;
}

std::optional<pid_t> own_child_named(const std::string& name) {
  return own_child([&](pid_t, const process_stat& stat) { return stat.name == name; });
}

std::optional<pid_t> own_child_running(const std::filesystem::path& file) {
  const std::filesystem::path program = std::filesystem::canonical(file);
  return own_child([&](pid_t pid, const process_stat&) {
    std::error_code unreadable;  // one that has just ended
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", unreadable) == program;
  });
}

std::optional<long> resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return std::nullopt;
}
