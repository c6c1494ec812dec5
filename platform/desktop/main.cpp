// Placeholder: the desktop start-up comes with the window and sound.
#include <cstdio>

int main() {
  std::fprintf(stderr, "molderholt: the desktop platform is not built yet\n");
  return 1;
}
