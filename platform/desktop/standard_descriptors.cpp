#include "platform/desktop/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void open_missing_standard_descriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is this one: those below it are open by now.
    const int opened = open("/dev/null", O_RDWR);
    if (opened != descriptor && opened != -1) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}
