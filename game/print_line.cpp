#include "game/print_line.h"

#include "platform/platform.h"

void print_line(platform& p, std::string_view line) {
  p.fit_print_line(line);
  p.print_text(line, false);
  p.print_text("", true);
}
