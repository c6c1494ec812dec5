// The desktop program: start-up, then the window thread for good.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "game/random_rolls.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/ending_signals.h"
#include "platform/desktop/program_folder.h"
#include "platform/desktop/standard_descriptors.h"
#include "platform/desktop/window/game_window.h"
#include "platform/desktop/window/window_ending.h"
#include "platform/desktop/window/x_crash_guard.h"
#include "platform/desktop/window/x_display_loss.h"
#include "platform/desktop/window/x_key_reader.h"
#include "platform/desktop/window/x_server_hang_up.h"

int main(int, char** argv) {
  open_missing_standard_descriptors();
  // A write to a closed pipe (a sound server gone, a wave file's reader gone) fails, and the
  // sound stops; play goes on.
  std::signal(SIGPIPE, SIG_IGN);
  // The server may go while the first connection is still being set up.
  watch_for_lost_display();
  // Never destroyed: the process ends from the main-loop thread while the others still run.
  auto* keys = new x_key_reader;
  if (!keys->open()) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
      std::fprintf(stderr, "molderholt: cannot open the X display \"%s\"\n", display);
    else
      std::fputs("molderholt: cannot open the X display: DISPLAY is not set\n", stderr);
    return 1;
  }
  // Until here a signal ends the program at once: nothing is open that an ending must close, and
  // a display that never answers can still be left with Ctrl+C.
  block_ending_signals();
  watch_x_server_on(keys->descriptor());
  guard_against_crashes_on_a_lost_display();
  desktop_platform* platform = nullptr;
  try {
    platform = new desktop_platform;
  } catch (const std::system_error& error) {
    // Without its redraw signal the window would never show a frame while the game played on.
    std::fprintf(stderr, "molderholt: %s\n", error.what());
    return 1;
  }
  platform->open_sound_output();
  enter_program_folder();
  set_timer_base(*platform);
  platform->start_threads();
  end_through(*platform);
  run_game_window(*platform, *keys, argv[0]);
}
