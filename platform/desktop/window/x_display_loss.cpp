#include "platform/desktop/window/x_display_loss.h"

#include <X11/Xlib.h>

#include "platform/desktop/window/window_ending.h"

namespace {

// Xlib ends the process if its handler returns: this one never does.
int on_lost_connection(Display*) { end_for_lost_display(); }

}  // namespace

void watch_for_lost_display() { XSetIOErrorHandler(on_lost_connection); }

void end_for_lost_display() { end_program_and_park("molderholt: lost the X display\n", 1); }
