/*
 * Installs freeglut's error and warning handlers. Each handler first checks the X server, and the
 * error path uses x_server_gone_or_going where the warning path uses x_server_gone. It then
 * formats freeglut's printf-style message into a stack buffer, with the program's prefix added. A
 * warning goes to standard error with write. An error is handed to end_program_and_park with
 * status 1.
 */
#include "platform/desktop/window/freeglut_problems.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "platform/desktop/window/window_ending.h"
#include "platform/desktop/window/x_display_loss.h"
#include "platform/desktop/window/x_server_hang_up.h"

namespace {

// The message is cut at 399 characters. The 22-character prefix, those 399 characters and the
// newline come to 422 bytes, under the 432-byte line.
constexpr std::size_t most_said = 400;
// Room for freeglut's words, cut at `most_said`, in a line of ours.
using line_buffer = char[most_said + 32];

std::string_view as_line(line_buffer& line, const char* format, va_list arguments) {
  char message[most_said];
  std::vsnprintf(message, sizeof message, format, arguments);
  const int length = std::snprintf(line, sizeof line, "molderholt: freeglut: %s\n", message);
  // A negative snprintf result becomes an empty line.
  return {line, length < 0 ? 0 : static_cast<std::size_t>(length)};
}

}  // namespace

void on_freeglut_warning(const char* format, va_list arguments) {
  if (x_server_gone()) end_for_lost_display();
  line_buffer line;
  const std::string_view said = as_line(line, format, arguments);
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, said.data(), said.size());
}

void on_freeglut_error(const char* format, va_list arguments) {
  if (x_server_gone_or_going()) end_for_lost_display();
  line_buffer line;
  end_program_and_park(as_line(line, format, arguments), 1);
}

void report_freeglut_problems() {
  glutInitErrorFunc(on_freeglut_error);
  glutInitWarningFunc(on_freeglut_warning);
}
