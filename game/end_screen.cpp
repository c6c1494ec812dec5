// The win and loss screens: one routine, two outcomes.
#include "game/frame_steps.h"
#include "game/print_line.h"
#include "platform/platform.h"

namespace {

struct end_text {
  int colour;
  const char* first_line;
  const char* second_line;
};

constexpr end_text won_text{1, "You killed enough bugs!! you win!!", "THE END :)"};
constexpr end_text lost_text{4, "Your castle has been eaten up!!", "GAME OVER :("};

void stop_chewing(const game_state& game, platform& p) {
  for (const bug_slot& slot : game.slots) p.stop_sound(slot.chew_sound);
}

}  // namespace

// Nothing is presented here: the end screen reaches the screen while the line input waits.
// Sounds played once in the last frame (the winning kill's) are left to finish.
void show_end_screen(outcome result, game_state& game, platform& p) {
  const end_text& text = result == outcome::won ? won_text : lost_text;
  stop_chewing(game, p);
  p.check_events();
  p.set_colors(text.colour, 0);
  p.clear_screen();
  print_line(p, text.first_line);
  print_line(p, text.second_line);
  p.print_text("? ", false);
  p.check_events();
  // The reply is kept but nothing reads it: whatever is typed, the program quits after Enter.
  p.input_line(game.end_reply, true);
  if (p.stop_requested()) p.stop_program();
  p.request_close();
  p.stop_program();
}
