// The test process's own children as the system lists them: for reaching the X server or the
// program behind a game session, which keeps them to itself.  ctest runs each case in a process
// of its own, so a name picks out one child.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The child of this process whose command name (at most 15 characters) is `name`.
std::optional<pid_t> own_child_named(const std::string& name);

// The child's resident memory in KiB, from /proc; nothing once it has gone.
std::optional<long> resident_kib(pid_t pid);
