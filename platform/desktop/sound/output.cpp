#include "platform/desktop/sound/output.h"

#include <climits>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/desktop/sound/audio_library_logging.h"
#include "platform/desktop/sound/loader.h"
#include "platform/desktop/sound/problem_log.h"
#include "platform/desktop/sound/resampler.h"

namespace {

// One sound in the audio library: its samples in a buffer, played by a source of its own.
struct playable {
  ALuint source = 0;
  ALuint buffer = 0;
};

// A stereo sound stays stereo, each channel at full volume.
std::optional<playable> make_playable(const sound_samples& samples, bool looping) {
  if (samples.samples.size() > INT_MAX / sizeof(std::int16_t)) return std::nullopt;
  alGetError();
  playable sound;
  alGenBuffers(1, &sound.buffer);
  if (alGetError() != AL_NO_ERROR) return std::nullopt;
  alBufferData(sound.buffer, samples.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.samples.data(),
               static_cast<ALsizei>(samples.samples.size() * sizeof(std::int16_t)), output_rate);
  const bool filled = alGetError() == AL_NO_ERROR;
  if (filled) alGenSources(1, &sound.source);
  if (!filled || alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &sound.buffer);
    return std::nullopt;
  }
  alSourcei(sound.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
  alSourcei(sound.source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  alSourcef(sound.source, AL_GAIN, 1.0f);
  return sound;
}

void free_playable(const playable& sound) {
  alDeleteSources(1, &sound.source);  // stops it first if it still plays
  alDeleteBuffers(1, &sound.buffer);
}

bool has_finished(const playable& sound) {
  ALint source_state = AL_STOPPED;
  alGetSourcei(sound.source, AL_SOURCE_STATE, &source_state);
  return source_state == AL_STOPPED;
}

}  // namespace

// The game thread loads, loops, stops and plays; the main-loop thread frees finished one-shots
// and closes.  Every field is written and read by both, only while `lock` is held, and every
// call into the audio library is made under it too, since both threads share its one context.
struct sound_output::state {
  mutable std::mutex lock;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<std::int32_t, playable> loaded;  // by handle
  std::int32_t last_handle = 0;                       // never reused, so a stale handle stays unknown
  std::vector<playable> one_shots;
  sound_problem_log problems;  // written by the game thread alone, under a lock of its own

  bool is_open() const { return device != nullptr; }
  const playable* find(std::int32_t handle) const {
    const auto found = loaded.find(handle);
    return found == loaded.end() ? nullptr : &found->second;
  }
};

sound_output::sound_output() : state_(std::make_unique<state>()) {}

sound_output::~sound_output() { close(); }

bool sound_output::open() {
  const std::lock_guard guard(state_->lock);
  if (state_->is_open()) return true;
  quiet_audio_library_logging();
  // Mixing at the rate of our buffers spares the library a second conversion.
  const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(output_rate), 0};
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    std::fputs("molderholt: no audio device, playing without sound\n", stderr);
    return false;
  }
  state_->device = device;
  state_->context = context;
  return true;
}

void sound_output::close() {
  const std::lock_guard guard(state_->lock);
  if (!state_->is_open()) return;
  for (const auto& [handle, sound] : state_->loaded) free_playable(sound);
  for (const playable& sound : state_->one_shots) free_playable(sound);
  state_->loaded.clear();
  state_->one_shots.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(state_->context);
  alcCloseDevice(state_->device);
  state_->context = nullptr;
  state_->device = nullptr;
}

bool sound_output::is_open() const {
  const std::lock_guard guard(state_->lock);
  return state_->is_open();
}

std::optional<sound_samples> sound_output::load(const std::string& file) {
  if (!is_open()) return std::nullopt;
  sound_load loaded = load_sound_file(file);  // outside the lock: it takes a while
  state_->problems.report(file, loaded.problem);
  return std::move(loaded.sound);
}

std::int32_t sound_output::open_sound(const std::string& file) {
  const std::optional<sound_samples> samples = load(file);
  if (!samples) return 0;
  const std::lock_guard guard(state_->lock);
  if (!state_->is_open() || state_->last_handle == INT32_MAX) return 0;
  const std::optional<playable> sound = make_playable(*samples, true);
  if (!sound) return 0;
  state_->loaded.emplace(++state_->last_handle, *sound);
  return state_->last_handle;
}

void sound_output::loop_sound(std::int32_t handle) {
  const std::lock_guard guard(state_->lock);
  if (const playable* sound = state_->find(handle)) {
    alSourceRewind(sound->source);
    alSourcePlay(sound->source);
  }
}

void sound_output::stop_sound(std::int32_t handle) {
  const std::lock_guard guard(state_->lock);
  if (const playable* sound = state_->find(handle)) alSourceStop(sound->source);
}

void sound_output::play_sound_file(const std::string& file) {
  const std::optional<sound_samples> samples = load(file);
  if (!samples) return;
  const std::lock_guard guard(state_->lock);
  if (!state_->is_open()) return;
  const std::optional<playable> sound = make_playable(*samples, false);
  if (!sound) return;
  alSourcePlay(sound->source);
  state_->one_shots.push_back(*sound);
}

void sound_output::free_finished() {
  const std::lock_guard guard(state_->lock);
  std::erase_if(state_->one_shots, [](const playable& sound) {
    if (!has_finished(sound)) return false;
    free_playable(sound);
    return true;
  });
}

std::size_t sound_output::live_sounds() const {
  const std::lock_guard guard(state_->lock);
  return state_->loaded.size() + state_->one_shots.size();
}
