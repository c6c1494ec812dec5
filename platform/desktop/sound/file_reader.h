// Reading a sound file whole, without ever blocking and without reading more than a sound's
// worth: a FIFO, a device or a huge file lying where a sound should be is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/sound/problem.h"

struct sound_file_bytes {
  std::vector<std::uint8_t> bytes;
  sound_problem problem = sound_problem::none;  // why there are no bytes
};

sound_file_bytes read_sound_file(const std::string& path);
