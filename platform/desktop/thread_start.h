// Starting the program's own threads: the game thread, the main-loop thread and the key thread.
#pragma once

#include <functional>
#include <thread>

// Makes a thread that runs `body`; throws std::system_error when none can be made.
using thread_maker = std::function<std::thread(std::function<void()> body)>;
std::thread make_std_thread(std::function<void()> body);

// Starts `body` on a thread of its own, never joined.  When no thread can be made (a limit on the
// user's processes, say) it says "molderholt: cannot start a thread: " and the reason in one line
// on standard error and gives false: the caller ends the program.
bool start_detached_thread(std::function<void()> body, const thread_maker& make = make_std_thread);
