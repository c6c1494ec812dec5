# A libFuzzer target for the sound loader (decode and resample, no audio output).  It needs clang:
# a clang build of the project gets it directly; otherwise tests/fuzz/CMakeLists.txt builds it on
# its own with clang (tests/fuzz/run_fuzz.sh does that and runs it).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_C_COMPILER_ID STREQUAL "Clang" AND NOT MOLDERHOLT_SANITIZE)
  set(molderholt_root ${CMAKE_CURRENT_LIST_DIR}/..)
  include(${CMAKE_CURRENT_LIST_DIR}/sound_sources.cmake)
  add_executable(sound_loader_fuzz
    ${molderholt_root}/tests/fuzz/sound_loader_fuzz.cpp
    ${molderholt_root}/tests/desktop/sound/ogg_page_checksums.cpp
    ${molderholt_root}/tests/fuzz/stb_vorbis_instrumented.c
    ${sound_loader_sources})
  target_include_directories(sound_loader_fuzz PRIVATE ${molderholt_root} ${STB_INCLUDE_DIRS})
  target_compile_options(sound_loader_fuzz PRIVATE -fsanitize=fuzzer,address)
  target_link_options(sound_loader_fuzz PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(sound_loader_fuzz PRIVATE PkgConfig::SPEEXDSP PkgConfig::OGG m)
endif()
