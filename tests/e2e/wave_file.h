// The wave file that OpenAL Soft's wave writer makes of everything the program plays.
#pragma once

#include <filesystem>
#include <vector>

// One channel of samples, sound_rate a second, from the moment the audio device opened.
using sound_wave = std::vector<float>;
inline constexpr int sound_rate = 44100;

// True when the wave file's RIFF header gives its whole length, which OpenAL Soft's wave writer
// fills in only as the audio device is closed.
bool wave_file_is_complete(const std::filesystem::path& file);

// How many samples a one-channel 32-bit float wave file holds so far, while the writer still
// adds to it: its lengths are filled in only at the end, so this counts the bytes after the
// data chunk's header.  0 before that header is written.
std::size_t samples_written(const std::filesystem::path& file);

// The samples of a one-channel 32-bit float wave file; empty when it is not one.
sound_wave read_wave(const std::filesystem::path& file);
