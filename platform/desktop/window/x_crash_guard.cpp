#include "platform/desktop/window/x_crash_guard.h"

#include <signal.h>

#include <cerrno>
#include <initializer_list>

#include "platform/desktop/window/x_display_loss.h"
#include "platform/desktop/window/x_server_hang_up.h"

namespace {

void on_crash(int signal_number) {
  const int saved_errno = errno;
  if (x_server_gone_or_going()) end_for_lost_display();
  // A fault of its own: the default action, and the faulting instruction runs again into it.  A
  // signal sent from outside is raised again, to be delivered as this handler returns.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  errno = saved_errno;
}

}  // namespace

void guard_against_crashes_on_a_lost_display() {
  struct sigaction action {};
  action.sa_handler = on_crash;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGSEGV, SIGBUS}) sigaction(signal_number, &action, nullptr);
}
