// The first three drawings of every frame: the status rows, the castle outline and the player.
#include <string>

#include "game/frame_steps.h"
#include "game/print_line.h"
#include "platform/platform.h"

namespace {

// Every number is followed by a space, so each row ends in a space cell.
std::string number_piece(float value) { return platform::number_to_text(value) + " "; }

}  // namespace

void draw_status_rows(const game_state& game, platform& p) {
  // The frame's page clear has put the cursor here already; it is placed again all the same.
  p.locate_cursor(1, 1);
  print_piece(p, "AMMO:");
  print_piece(p, number_piece(game.ammo));
  print_piece(p, "| CASTLE WALLS:");
  print_piece(p, number_piece(game.castle_walls));
  end_line(p);
  print_piece(p, "BUGS LEFT TO KILL:");
  print_piece(p, number_piece(game.bugs_left));
  end_line(p);
}

// The square from 100 to 150 on both axes with inner walls at x 110 and 140, drawn as one path
// from the point just plotted.
void draw_castle_outline(platform& p) {
  p.plot_point(100, 100, 0);
  p.draw_path("R50D50L50U50R10D50R30U50");
}

void draw_player(const game_state& game, platform& p) { p.draw_circle(game.player_x, game.player_y, 3, 4); }
