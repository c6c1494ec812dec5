/*
 * Starts the program on a 640×400 server of its own, with the launcher's words before the
 * program's name and its standard output and error going to output.txt in a fresh sound folder.
 * The destructor ends the program before it clears that folder.
 */
#include "tests/e2e/bare_program_run.h"

#include "tests/e2e/game_session.h"

bare_program_run::bare_program_run(const bare_run_options& options) : folder_(make_sound_folder()), server_(640, 400, options.server_arguments) {
  if (options.folder_open_to_all) {
    std::filesystem::permissions(folder_, std::filesystem::perms::all);
    std::filesystem::permissions(folder_ / "alsoft.conf", std::filesystem::perms::all);
  }
  std::vector<std::string> command = options.launcher;
  command.push_back(options.program);
  environment_changes environment = program_environment(server_.display(), folder_);
  // The options' pairs go last, and the spawn's merge keeps the last value given for a name, so an
  // option replaces a program_environment setting of the same name.
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  program_ = std::make_unique<child_process>(command, environment, (folder_ / "output.txt").string());
}

bare_program_run::~bare_program_run() {
  // The program is killed and reaped first, so it is no longer writing output.txt or the sound
  // file while the folder is removed.
  program_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string bare_program_run::output() const { return text_of(folder_ / "output.txt"); }
