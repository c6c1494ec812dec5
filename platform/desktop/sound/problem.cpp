/*
 * Turns each sound_problem into the words printed after a file's name. The two limit messages
 * build their numbers from the bounds in file_limits.h, so the text follows those bounds if they
 * change.
 */
#include "platform/desktop/sound/problem.h"

#include "platform/desktop/sound/file_limits.h"

std::string describe(sound_problem problem) {
  switch (problem) {
    case sound_problem::none:
      return "";
    case sound_problem::missing:
      return "missing";
    case sound_problem::unreadable:
      return "cannot be read";
    case sound_problem::not_a_regular_file:
      return "not a regular file";
    case sound_problem::too_large:
      // Integer division gives whole MiB, rounded down.
      return "too large (over " + std::to_string(largest_sound_file / (1024 * 1024)) + " MiB)";
    case sound_problem::not_ogg_vorbis:
      return "not Ogg Vorbis";
    case sound_problem::damaged:
      return "damaged";
    case sound_problem::too_long:
      return "too long (over " + std::to_string(longest_sound_seconds) + " s)";
  }
  // Reached only by a value outside the listed enumerators.
  return "";
}
