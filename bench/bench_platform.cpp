#include "bench/bench_platform.h"

#include <atomic>
#include <chrono>
#include <thread>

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

void draw_and_present(game_state& game, desktop_platform& p) {
  p.clear_screen();
  draw_status_rows(game, p);
  draw_castle_outline(p);
  draw_player(game, p);
  for (bug_slot& slot : game.slots) draw_bug(slot, p);
  p.present_frame();
}
