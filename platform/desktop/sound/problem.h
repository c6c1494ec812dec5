// Why a sound file gave no sound, in the words the player reads on standard error.
#pragma once

#include <string>

enum class sound_problem {
  none,
  missing,
  unreadable,
  not_a_regular_file,
  too_large,
  not_ogg_vorbis,
  damaged,
  too_long,
};

// "missing", "too large (over 4 MiB)" and so on; empty for none.
std::string describe(sound_problem problem);
