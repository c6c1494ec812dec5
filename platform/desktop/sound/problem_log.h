// One line on standard error for each sound file that cannot be used, the first time only: the
// game asks for the shot's sound at every shot.
#pragma once

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/desktop/sound/problem.h"

class sound_problem_log {
 public:
  explicit sound_problem_log(std::FILE* out = stderr) : out_(out) {}

  // "molderholt: gun.ogg: damaged; playing on without it", unless `file` has been named before.
  void report(const std::string& file, sound_problem problem);

 private:
  std::FILE* out_;
  std::mutex lock_;  // callers may be on any thread; held while `named_` is read or written
  std::set<std::string> named_;
};
