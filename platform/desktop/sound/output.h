// Sound through OpenAL Soft: whole Ogg Vorbis files decoded at load, resampled to 44,100 Hz,
// played in mono or stereo as they are stored.
//
// The game thread loads, loops, stops and plays; the main-loop thread frees finished one-shots
// and closes the output at the end.  Everything here is safe between those two threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/sound/loader.h"

class sound_output {
 public:
  sound_output();
  ~sound_output();
  sound_output(const sound_output&) = delete;
  sound_output& operator=(const sound_output&) = delete;

  // Opens the default output device.  Without one it says so in one line on standard error and
  // returns false; every later call then does nothing.
  bool open();
  void close();

  // A file that cannot be used is named on standard error, once, and gives no sound.
  std::int32_t open_sound(const std::string& file);  // 0 when missing or undecodable
  void loop_sound(std::int32_t handle);
  void stop_sound(std::int32_t handle);
  void play_sound_file(const std::string& file);  // loaded anew, played once, freed after
  void free_finished();                            // called by the main-loop thread

  bool is_open() const;
  // The sounds held in the audio library, each with a source and a buffer of its own: one for
  // each loaded handle and for each one-shot not yet freed.
  std::size_t live_sounds() const;

 private:
  struct state;
  std::optional<sound_samples> load(const std::string& file);

  std::unique_ptr<state> state_;
};
