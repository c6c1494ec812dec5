# The sound part's sources, for the game's library and for the fuzz target, which builds the
# loader's side alone: everything but the two files that talk to OpenAL Soft and ALSA.
file(GLOB sound_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../platform/desktop/sound/*.cpp)
set(sound_loader_sources ${sound_sources})
list(FILTER sound_loader_sources EXCLUDE REGEX "/(output|audio_library_logging)\\.cpp$")
