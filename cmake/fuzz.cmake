# A libFuzzer target for the sound loader (decode and resample, no audio output).  It needs clang:
# a clang build of the project gets it directly; otherwise tests/fuzz/CMakeLists.txt builds it on
# its own with clang (tests/fuzz/run_fuzz.sh does that and runs it).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_C_COMPILER_ID STREQUAL "Clang" AND NOT MOLDERHOLT_SANITIZE)
  set(molderholt_root ${CMAKE_CURRENT_LIST_DIR}/..)
  file(GLOB vorbis_sources CONFIGURE_DEPENDS ${molderholt_root}/platform/desktop/sound/vorbis_*.cpp
    ${molderholt_root}/platform/desktop/sound/ogg_*.cpp)
  add_executable(sound_loader_fuzz
    ${molderholt_root}/tests/fuzz/sound_loader_fuzz.cpp
    ${molderholt_root}/tests/desktop/sound/ogg_page_checksums.cpp
    ${molderholt_root}/tests/fuzz/stb_vorbis_instrumented.c
    ${molderholt_root}/platform/desktop/sound/loader.cpp
    ${molderholt_root}/platform/desktop/sound/resampler.cpp
    ${molderholt_root}/platform/desktop/sound/file_reader.cpp
    ${molderholt_root}/platform/desktop/sound/problem.cpp
    ${vorbis_sources})
  target_include_directories(sound_loader_fuzz PRIVATE ${molderholt_root} ${STB_INCLUDE_DIRS})
  target_compile_options(sound_loader_fuzz PRIVATE -fsanitize=fuzzer,address)
  target_link_options(sound_loader_fuzz PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(sound_loader_fuzz PRIVATE PkgConfig::SPEEXDSP PkgConfig::OGG m)
endif()
