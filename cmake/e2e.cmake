# The real program under Xvfb, played as a player plays it: real key events through xdotool,
# screenshots straight from the X server, the window manager's close sent by a helper of ours,
# sound into OpenAL Soft's wave writer and the sound files decoded by sox to find it there.
# Label e2e.
file(GLOB e2e_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/*.cpp)
if(e2e_sources AND TARGET molderholt)
  add_executable(send_wm_delete ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/tools/send_wm_delete.cpp)
  target_link_libraries(send_wm_delete PRIVATE X11::X11)

  add_executable(e2e_tests ${e2e_sources} ${support_sources})
  target_include_directories(e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(e2e_tests PRIVATE molderholt_headless X11::X11 X11::xcb GTest::gtest_main)
  target_compile_definitions(e2e_tests PRIVATE MOLDERHOLT_PROGRAM="$<TARGET_FILE:molderholt>"
    SEND_WM_DELETE="$<TARGET_FILE:send_wm_delete>")
  add_dependencies(e2e_tests molderholt send_wm_delete)
  set(e2e_properties LABELS e2e SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  # Each group's time limit lies above its cases' own limits (a window in 15 s, a screen in 10 s,
  # 30 s under ThreadSanitizer, an ending in 5 s) and well above what its slowest case takes on a
  # busy machine, so that a case that hangs fails by its name.
  #
  # A case that follows the shot or the player from look to look takes its turn at the screen
  # lock, beside the unit tests but not beside another such case, so that its looks come often
  # enough; every case takes turns unless it is named here as one that looks seldom or not at all.
  set(e2e_seldom_looking "program_start.*:*program_end.*:xvfb_servers.*")
  gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "${e2e_seldom_looking}"
    PROPERTIES ${e2e_properties} TIMEOUT 60)
  # A game left alone until it is lost, which may take up to 360 s by the case's own limit.
  gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "end_prompt.*"
    PROPERTIES ${e2e_properties} TIMEOUT 480)
  gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_FILTER "-pace.*:end_prompt.*:${e2e_seldom_looking}"
    PROPERTIES ${e2e_properties} TIMEOUT 240 RESOURCE_LOCK molderholt_screen)
  # The pace is measured with nothing else running beside it; on a machine busy with other work
  # it may take 150 s of flights to reach a verdict.
  gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "pace.*"
    PROPERTIES ${e2e_properties} TIMEOUT 240 RUN_SERIAL TRUE)
endif()
