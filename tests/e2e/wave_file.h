#pragma once

#include <filesystem>

// True when the wave file's RIFF header gives its whole length, which OpenAL Soft's wave writer
// fills in only as the audio device is closed.
bool wave_file_is_complete(const std::filesystem::path& file);
