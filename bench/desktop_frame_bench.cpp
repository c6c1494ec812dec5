// What one frame costs on the desktop platform: the frame's own work (page clear, drawing,
// present_frame) without the polls, and the frames a second that the paced polls give play.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "game/frame_steps.h"
#include "platform/desktop/desktop_platform.h"

namespace {

// Past its first present_frame, so that every present makes its frame on the calling thread as
// in play; the main-loop thread's passes are stood in for until then.
std::unique_ptr<desktop_platform> presenting_platform() {
  auto p = std::make_unique<desktop_platform>();
  p->set_screen_mode();
  std::atomic<bool> presented{false};
  std::thread main_loop([&] {
    for (unsigned pass = 0; !presented.load(); ++pass) {
      p->present_automatically(pass);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  p->present_frame();
  presented.store(true);
  main_loop.join();
  p->set_colors(15, 6);
  return p;
}

// A field in full play: a bug of every kind, and a sixth, spread around the castle.
game_state busy_field() {
  game_state game;
  game.ammo = 300;
  game.castle_walls = 200;
  game.bugs_left = 125;
  game.player_x = game.player_y = 125;
  for (int i = 0; i < slot_count; ++i) {
    bug_slot& slot = game.slots[i];
    slot.active = slot.placed = 1;
    slot.kind = static_cast<float>(i % 5);
    slot.x = static_cast<float>(30 + 50 * i);
    slot.y = static_cast<float>(40 + 20 * i);
  }
  return game;
}

void frame_work_without_polls(benchmark::State& state) {
  auto p = presenting_platform();
  game_state game = busy_field();
  for (auto _ : state) {
    p->clear_screen();
    draw_status_rows(game, *p);
    draw_castle_outline(*p);
    draw_player(game, *p);
    for (bug_slot& slot : game.slots) draw_bug(slot, *p);
    p->present_frame();
  }
}
BENCHMARK(frame_work_without_polls)->Unit(benchmark::kMicrosecond);

// A frame's 7,500 polls of an empty keyboard buffer, each with its event check, as play makes
// them; the polls' fixed cost is what paces the game.
void paced_polls_of_a_frame(benchmark::State& state) {
  auto p = std::make_unique<desktop_platform>();
  game_state game = busy_field();
  for (auto _ : state) poll_input(game, *p);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(paced_polls_of_a_frame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
