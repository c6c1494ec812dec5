#include "platform/desktop/window/freeglut_problems.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/window/x_display_loss.h"
#include "platform/desktop/window/x_server_hang_up.h"

namespace {

// Written once on the window thread before glutInit; freeglut calls back on that thread alone.
desktop_platform* the_platform = nullptr;

void say(const char* format, va_list arguments) {
  char message[512];
  std::vsnprintf(message, sizeof message, format, arguments);
  std::fprintf(stderr, "molderholt: freeglut: %s\n", message);
}

void on_warning(const char* format, va_list arguments) {
  if (x_server_gone()) end_for_lost_display();
  say(format, arguments);
}

// freeglut goes on past its error if this returns, with nothing it needed.
[[noreturn]] void on_error(const char* format, va_list arguments) {
  if (x_server_gone()) end_for_lost_display();
  say(format, arguments);
  the_platform->request_exit(1);
  while (true) pause();
}

}  // namespace

void report_freeglut_problems(desktop_platform& platform) {
  the_platform = &platform;
  glutInitErrorFunc(on_error);
  glutInitWarningFunc(on_warning);
}
