#include "platform/desktop/sound/audio_library_logging.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace {

void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_audio_library_logging() {
  if (std::getenv("ALSOFT_LOGLEVEL")) return;
  // OpenAL Soft reads its level once, when it first starts.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // OpenAL Soft loads ALSA at run time; it is the same library, and so takes the same handler.
  snd_lib_error_set_handler(ignore_alsa_message);
}
