// The first three drawings of every frame: the status rows, the castle outline and the player.
#include "game/frame_steps.h"
#include "platform/platform.h"

namespace {

void print_piece(platform& p, const std::string& piece) {
  p.fit_print_line(piece);
  p.print_text(piece, false);
}

std::string number_piece(float value) { return platform::number_to_text(value) + " "; }

}  // namespace

void draw_status_rows(const game_state& game, platform& p) {
  p.locate_cursor(1, 1);
  print_piece(p, "AMMO:");
  print_piece(p, number_piece(game.ammo));
  print_piece(p, "| CASTLE WALLS:");
  print_piece(p, number_piece(game.castle_walls));
  p.print_text("", true);
  print_piece(p, "BUGS LEFT TO KILL:");
  print_piece(p, number_piece(game.bugs_left));
  p.print_text("", true);
}

void draw_castle_outline(platform& p) {
  p.plot_point(100, 100, 0);
  p.draw_path("R50D50L50U50R10D50R30U50");
}

void draw_player(const game_state& game, platform& p) { p.draw_circle(game.player_x, game.player_y, 3, 4); }
