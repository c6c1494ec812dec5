/*
 * Prints one line per file name, kept in a set that the mutex guards.
 */
#include "platform/desktop/sound/problem_log.h"

void sound_problem_log::report(const std::string& file, sound_problem problem) {
  if (problem == sound_problem::none) return;
  const std::lock_guard guard(lock_);
  // The second of insert's result is false for a name already in the set.
  if (!named_.insert(file).second) return;
  std::fprintf(out_, "molderholt: %s: %s; playing on without it\n", file.c_str(), describe(problem).c_str());
  std::fflush(out_);
}
