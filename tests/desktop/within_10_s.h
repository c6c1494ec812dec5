// A wait that a test starts on a thread of its own, to see that it ends: one still going after
// 10 s fails the test with `what`, and ends the test program there and then, since its thread
// still uses everything around it.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

template <typename result>
result within_10_s(const std::function<result()>& wait, const std::string& what) {
  std::packaged_task<result()> work(wait);
  std::future<result> ended = work.get_future();
  std::thread waiting(std::move(work));
  if (ended.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << what << " still waits after 10 s";
    std::fflush(stdout);
    std::_Exit(1);
  }
  waiting.join();
  return ended.get();
}
