/*
 * Starts threads through a maker that can be swapped. A std::system_error from it is reported and
 * turned into false.
 */
#include "platform/desktop/thread_start.h"

#include <cstdio>
#include <system_error>

std::thread make_std_thread(std::function<void()> body) { return std::thread(std::move(body)); }

bool start_detached_thread(std::function<void()> body, const thread_maker& make) {
  try {
    // detach also throws std::system_error, caught below, if the maker returns a thread that is
    // not joinable.
    make(std::move(body)).detach();
    return true;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "molderholt: cannot start a thread: %s\n", error.code().message().c_str());
    return false;
  }
}
