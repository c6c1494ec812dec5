#pragma once

// Makes the folder that holds the running program the current directory, so that the files
// beside it are found by name.  Leaves the current directory as it is when that folder cannot
// be found.
void enter_program_folder();
