/*
 * Builds without audio. open reports false, open_sound gives handle 0, and every other call does
 * nothing.
 */
#include "platform/desktop/sound_output.h"

struct sound_output::state {};

sound_output::sound_output() : state_(nullptr) {}
sound_output::~sound_output() { close(); }

bool sound_output::open() { return false; }
void sound_output::close() {}
std::int32_t sound_output::open_sound(const std::string&) { return 0; }
void sound_output::loop_sound(std::int32_t) {}
void sound_output::stop_sound(std::int32_t) {}
void sound_output::play_sound_file(const std::string&) {}
void sound_output::free_finished() {}
