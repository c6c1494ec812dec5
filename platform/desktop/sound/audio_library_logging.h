// The audio libraries' own messages, which on a machine without sound would bury our one line
// about it under theirs.
#pragma once

// Quiets OpenAL Soft and ALSA, unless the player asked for OpenAL Soft's messages by setting
// ALSOFT_LOGLEVEL.  Called before the audio device is first opened.
void quiet_audio_library_logging();
