/*
 * Reports a window destruction that no close asked for, and exits with status 1.
 */
#include "platform/desktop/window_destroyed.h"

#include <cstdio>

#include "platform/desktop/desktop_platform.h"

void end_on_destroyed_window(desktop_platform& platform) {
  if (platform.close_requested()) return;
  std::fputs("molderholt: the window was destroyed\n", stderr);
  platform.request_exit(1);
}
