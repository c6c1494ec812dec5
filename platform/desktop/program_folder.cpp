/*
 * Resolves /proc/self/exe to the running program's path and enters its parent folder, ignoring any
 * failure.
 */
#include "platform/desktop/program_folder.h"

#include <filesystem>
#include <system_error>

void enter_program_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  std::filesystem::current_path(program.parent_path(), error);
}
