/*
 * Prints a line as one fitted piece, then an empty piece that only ends the row.
 */
#include "game/print_line.h"

#include "platform/platform.h"

void print_piece(platform& p, std::string_view piece) {
  p.fit_print_line(piece);
  p.print_text(piece, false);
}

void end_line(platform& p) { p.print_text("", true); }

void print_line(platform& p, std::string_view line) {
  print_piece(p, line);
  end_line(p);
}
