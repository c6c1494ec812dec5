// The main routine: start-up, the title screen and the frame loop.
#include "game/frame_steps.h"
#include "game/print_line.h"
#include "platform/platform.h"

namespace {

constexpr const char* title_lines[] = {"MOLDERHOLT", "KILL 125 BUGS TO WIN", "PRESS ANY KEY TO PLAY GAME"};

void show_title(platform& p) {
  for (const char* line : title_lines) {
    print_line(p, line);
    p.check_events();
  }
}

void set_starting_values(game_state& game) {
  game.ammo = 300;
  game.target_x = 125;
  game.target_y = 125;
  game.castle_walls = 200;
  game.bugs_left = 125;
  game.player_x = 125;
  game.player_y = 125;
}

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
  for (bug_slot& slot : game.slots) {
    spawn_bug(game, slot, p);
    place_bug(game, slot, p);
    draw_bug(slot, p);
    p.check_events();
  }
  move_bugs(game, p);
  p.check_events();
  fly_shot(game, p);
  p.check_events();
  set_wall_flags(game);
  if (game.bugs_left <= 0) show_end_screen(outcome::won, game, p);
  p.check_events();
  poll_input(game, p);
}

}  // namespace

void run_game(platform& p) {
  game_state game;
  p.set_screen_mode();
  p.set_full_screen();
  show_title(p);
  p.wait_for_key();
  for (bug_slot& slot : game.slots) {
    slot.chew_sound = p.open_sound("chew.ogg");
    p.check_events();
  }
  set_starting_values(game);
  p.set_colors(15, 6);
  while (true) run_frame(game, p);
}
