// Finding the game's sounds in what it played: each sound file decoded by sox, our decoder's
// independent twin, and looked for in the mixed output by correlation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/wave_file.h"

// One of the game's sound files beside `program`, decoded to sound_rate.
sound_wave decode_sound_file(const std::string& program, const std::string& name);

// The first sample that is not silent.
std::optional<std::size_t> first_sound(const sound_wave& mixed);
// How many samples at the end are silent.
std::size_t silent_tail(const sound_wave& mixed);

struct sound_match {
  std::size_t at = 0;      // the sample at which the sound begins
  double likeness = 0;     // normalised correlation there, 1 for the sound alone
  double loudness = 0;     // how many times the sound is in the mix there: 1 for one instance
};
// Where in [from, to) the sound begins most plainly, looking every `stride` samples and then at
// every sample around the best; a stride above 1 suits only sounds without high tones.
sound_match best_match(const sound_wave& mixed, const sound_wave& sound, std::size_t from, std::size_t to,
                       std::size_t stride = 1);
// Whether a match is plain enough to say that the sound is there.
bool is_plain(const sound_match& match);

// Every start of the sound in [from, to), with how many instances began at once there: the
// plainest match is taken out of the mix and the rest searched again, until none is plain.
struct sound_starts {
  std::size_t at;
  int instances;
};
std::vector<sound_starts> find_starts(sound_wave mixed, const sound_wave& sound, std::size_t from, std::size_t to,
                                      std::size_t stride = 1);

// Every place from `from` on where the sound begins plainly and alone (one instance's loudness),
// looked for `stretch` samples at a time and each passed over once found, so that none counts twice.
// Sounds that began together count as none: they are not one instance loud.
std::vector<std::size_t> lone_starts(const sound_wave& mixed, const sound_wave& sound, std::size_t from,
                                     std::size_t stretch);

constexpr std::size_t samples_in(double seconds) { return static_cast<std::size_t>(seconds * sound_rate); }
