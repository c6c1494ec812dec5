# Tests of the desktop platform's own pieces.  Those that need no display and no sound card carry
# the label unit and run under the sanitizers too.
# They follow the platform's parts: tests/desktop/sound/, tests/desktop/window/ and the core's beside them.
file(GLOB desktop_test_sources CONFIGURE_DEPENDS tests/desktop/*.cpp tests/desktop/sound/*.cpp
  tests/desktop/window/*.cpp)
add_executable(desktop_tests ${desktop_test_sources} ${support_sources})
target_include_directories(desktop_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(desktop_tests PRIVATE molderholt_desktop molderholt_window molderholt_headless GTest::gtest_main)
target_compile_definitions(desktop_tests PRIVATE MOLDERHOLT_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
  MOLDERHOLT_BINARY_DIR="${CMAKE_BINARY_DIR}")
# Above the 10 s that the tests' own waits give a thread, so that their own message comes first.
math(EXPR desktop_test_limit "60 * ${test_time_scale}")
gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit TIMEOUT ${desktop_test_limit})

include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/e2e.cmake)
