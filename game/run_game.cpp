// The main routine: start-up, the title screen and the frame loop.
//
// The platform may hold or end the game thread in `check_events`, so it is called between any two
// steps; it is cheap enough to call that often.
#include "game/frame_steps.h"
#include "game/print_line.h"
#include "platform/platform.h"

namespace {

constexpr const char* title_lines[] = {"MOLDERHOLT", "KILL 125 BUGS TO WIN", "PRESS ANY KEY TO PLAY GAME"};

// The title reaches the screen through the platform's automatic presentation; the game presents
// nothing until the first frame.
void show_title(platform& p) {
  for (const char* line : title_lines) {
    print_line(p, line);
    p.check_events();
  }
}

// One handle a slot, so that each slot's chewing loops and stops on its own.
void open_chewing_sounds(game_state& game, platform& p) {
  for (bug_slot& slot : game.slots) {
    slot.chew_sound = p.open_sound("chew.ogg");
    p.check_events();
  }
}

void run_slot_steps(game_state& game, platform& p) {
  for (bug_slot& slot : game.slots) {
    spawn_bug(game, slot, p);
    p.check_events();
    place_bug(game, slot, p);
    p.check_events();
    draw_bug(slot, p);
    p.check_events();
  }
}

// What a frame draws reaches the screen only at the top of the next frame.  There is no clock
// here: the 7,500 polls are the game's only pacing.
void run_frame(game_state& game, platform& p) {
  p.present_frame();
  p.check_events();
  p.clear_screen();
  p.check_events();
  draw_status_rows(game, p);
  p.check_events();
  draw_castle_outline(p);
  p.check_events();
  draw_player(game, p);
  p.check_events();
  run_slot_steps(game, p);
  move_bugs(game, p);  // a losing bite leaves for the loss screen from inside
  p.check_events();
  fly_shot(game, p);
  p.check_events();
  set_wall_flags(game);
  p.check_events();
  if (game.bugs_left <= 0) show_end_screen(outcome::won, game, p);
  poll_input(game, p);
  p.check_events();
}

}  // namespace

void set_starting_values(game_state& game) {
  game.ammo = 300;
  game.target_x = 125;
  game.target_y = 125;
  game.castle_walls = 200;
  game.bugs_left = 125;
  game.player_x = 125;
  game.player_y = 125;
}

void run_game(platform& p) {
  game_state game;
  p.set_screen_mode();
  p.set_full_screen();
  show_title(p);
  // The key that ends the wait stays in the keyboard buffer: the first frame's polls read it.
  p.wait_for_key();
  open_chewing_sounds(game, p);
  set_starting_values(game);
  p.set_colors(15, 6);
  p.check_events();
  while (true) run_frame(game, p);
}
