# The desktop platform, in three libraries that the program joins:
# - molderholt_sound (platform/desktop/sound/): a sound file's bytes to OpenAL Soft, through libogg,
#   stb_vorbis and speexdsp (and ALSA, only to quiet its messages); it uses nothing else of ours;
# - molderholt_window (platform/desktop/window/): the window, the keys and the lost display, through
#   freeglut, GLEW, OpenGL and Xlib; it meets the rest through desktop_platform alone;
# - molderholt_desktop (platform/desktop/): the threads and how they meet, around desktop_platform,
#   which holds the sound output and which the window and key threads are handed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLUT REQUIRED IMPORTED_TARGET glut)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

include(${CMAKE_CURRENT_LIST_DIR}/sound_sources.cmake)
add_library(molderholt_sound STATIC ${sound_sources})
target_include_directories(molderholt_sound PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# libogg's types appear in the packet reader's header.
target_link_libraries(molderholt_sound PUBLIC PkgConfig::OGG
  PRIVATE PkgConfig::OPENAL PkgConfig::STB PkgConfig::SPEEXDSP PkgConfig::ALSA Threads::Threads)

file(GLOB desktop_sources CONFIGURE_DEPENDS platform/desktop/*.cpp)
list(FILTER desktop_sources EXCLUDE REGEX ".*/main\\.cpp$")
add_library(molderholt_desktop STATIC ${desktop_sources})
target_link_libraries(molderholt_desktop PUBLIC molderholt_game molderholt_page molderholt_sound
  Threads::Threads)

file(GLOB window_sources CONFIGURE_DEPENDS platform/desktop/window/*.cpp)
add_library(molderholt_window STATIC ${window_sources})
target_link_libraries(molderholt_window PUBLIC molderholt_desktop
  PRIVATE PkgConfig::GLUT PkgConfig::GLEW OpenGL::GL X11::X11 Threads::Threads)

add_executable(molderholt platform/desktop/main.cpp)
target_link_libraries(molderholt PRIVATE molderholt_desktop molderholt_window)

# One program holds all three, so a call across parts would link: before the program is linked,
# the parts' archives are checked against each other instead.
set(parts_apart ${CMAKE_CURRENT_SOURCE_DIR}/cmake/parts_apart.sh ${CMAKE_NM})
add_custom_command(TARGET molderholt PRE_LINK
  COMMAND ${parts_apart} "sound uses nothing else of ours" $<TARGET_FILE:molderholt_sound>
    $<TARGET_FILE:molderholt_desktop> $<TARGET_FILE:molderholt_window>
    $<TARGET_FILE:molderholt_game> $<TARGET_FILE:molderholt_page>
  COMMAND ${parts_apart} "the window reaches sound only through desktop_platform"
    $<TARGET_FILE:molderholt_window> $<TARGET_FILE:molderholt_sound>
  COMMAND ${parts_apart} "the core needs no code of the window's" $<TARGET_FILE:molderholt_desktop>
    $<TARGET_FILE:molderholt_window>
  VERBATIM)

# The three sound files go beside the program.
file(GLOB sound_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*.ogg)
foreach(sound ${sound_files})
  get_filename_component(name ${sound} NAME)
  add_custom_command(TARGET molderholt POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sound} $<TARGET_FILE_DIR:molderholt>/${name})
endforeach()
