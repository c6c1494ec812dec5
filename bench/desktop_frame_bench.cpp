// What one frame's own work costs on the desktop platform: the page clear, the drawing and
// present_frame, without the polls.
#include <benchmark/benchmark.h>

#include "bench/bench_platform.h"

namespace {

void frame_work_without_polls(benchmark::State& state) {
  auto p = presenting_platform();
  game_state game = busy_field();
  for (auto _ : state) draw_and_present(game, *p);
}
BENCHMARK(frame_work_without_polls)->Unit(benchmark::kMicrosecond);

}  // namespace
