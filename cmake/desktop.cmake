# The desktop platform: freeglut window with OpenGL through GLEW, X11 for the keys freeglut does
# not report, OpenAL Soft with libogg, stb_vorbis and speexdsp for sound (and ALSA, only to quiet
# its messages), POSIX threads.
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

file(GLOB desktop_sources CONFIGURE_DEPENDS platform/desktop/*.cpp platform/desktop/*.c)
list(FILTER desktop_sources EXCLUDE REGEX ".*/main\\.cpp$")
add_library(molderholt_desktop STATIC ${desktop_sources})
target_link_libraries(molderholt_desktop PUBLIC molderholt_game molderholt_page
  PkgConfig::STB PkgConfig::GLUT PkgConfig::GLEW PkgConfig::OPENAL PkgConfig::SPEEXDSP
  PkgConfig::OGG PkgConfig::ALSA OpenGL::GL X11::X11 Threads::Threads)

add_executable(molderholt platform/desktop/main.cpp)
target_link_libraries(molderholt PRIVATE molderholt_desktop)

# The three sound files go beside the program.
file(GLOB sound_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*.ogg)
foreach(sound ${sound_files})
  get_filename_component(name ${sound} NAME)
  add_custom_command(TARGET molderholt POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sound} $<TARGET_FILE_DIR:molderholt>/${name})
endforeach()
