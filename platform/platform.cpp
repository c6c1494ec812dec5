/*
 * Each page operation takes a page_change, which locks page_lock_ and bumps page_changes_, then
 * forwards to the software_page. locate_cursor and draw_path let the lock go before calling
 * report_error on a refused call. number_to_text formats numbers without touching the page, and
 * stop_program ends the game thread.
 */
#include "platform/platform.h"

#include <charconv>
#include <cmath>
#include <exception>

void platform::set_screen_mode() {
  page_change hold(*this);
  page_.set_screen_mode();
}

void platform::clear_screen() {
  page_change hold(*this);
  page_.clear_screen();
}

void platform::set_colors(int foreground, int background) {
  page_change hold(*this);
  page_.set_colors(foreground, background);
}

void platform::locate_cursor(int row, int column) {
  // The lock is held only in the inner block, so report_error runs with page_lock_ released.
  bool inside = false;
  {
    page_change hold(*this);
    inside = page_.locate_cursor(row, column);
  }
  if (!inside) report_error(illegal_function_call);
}

void platform::fit_print_line(std::string_view piece) {
  page_change hold(*this);
  page_.fit_print_line(piece);
}

void platform::print_text(std::string_view text, bool new_line) {
  page_change hold(*this);
  page_.print_text(text, new_line);
}

std::string platform::number_to_text(float value) {
  char digits[32];
  const double number = value;
  std::to_chars_result written{};
  // Whole values under 1e15 print without a fraction, so 3.0f gives " 3". Other values take the
  // float overload's shortest form, so -2.5f gives "-2.5". Non-negative results get a leading
  // space.
  if (number == std::floor(number) && std::fabs(number) < 1e15) {
    written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number));
  } else {
    written = std::to_chars(digits, digits + sizeof digits, value);
  }
  std::string text(digits, written.ptr);
  if (text.front() != '-') text.insert(text.begin(), ' ');
  return text;
}

void platform::plot_point(float x, float y, int colour) {
  page_change hold(*this);
  page_.plot_point(x, y, colour);
}

void platform::draw_circle(float x, float y, float radius, int colour) {
  page_change hold(*this);
  page_.draw_circle(x, y, radius, colour);
}

void platform::draw_path(std::string_view path) {
  bool understood = false;
  {
    page_change hold(*this);
    understood = page_.draw_path(path);
  }
  if (!understood) report_error(illegal_function_call);
}

void platform::stop_program() {
  end_game_thread();
  std::terminate();  // an implementation's end_game_thread came back
}
