// The game's whole state: one plain record, created by `run_game` and passed to every step.
//
// Every number the game keeps is a single-precision float holding a whole number, so every sum,
// difference and comparison is exact.  Sound handles are 32-bit integers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct bug_slot {
  float active = 0;      // 1 from the spawn until a kill or a bite
  float spawn_roll = 0;  // the roll of 0 to 499 made each frame while idle; 0 spawns
  float dead = 0;        // 1 from a kill until the next spawn
  float placed = 0;      // 1 from the placing until a kill or a bite; gates movement and bite
  float kind = 0;        // row of `bug_kinds`
  float side = 0;        // entry side: 1 top, 2 bottom, 3 left, 4 right
  float offset = 0;      // entry position along that side
  float x = 0;           // the bug's centre
  float y = 0;
  float bite = 0;        // the kind's bite damage, written each frame when the bug is drawn
  float hits = 0;        // frames the shot spent in the hit box; cleared only by a kill
  std::int32_t chew_sound = 0;
};

inline constexpr int slot_count = 6;
inline constexpr std::uint32_t initial_random_state = 327680;  // 0x50000

struct game_state {
  float ammo = 0;
  float target_x = 0;
  float target_y = 0;
  float castle_walls = 0;
  float bugs_left = 0;
  float player_x = 0;
  float player_y = 0;
  float move_tick = 0;
  float shot_active = 0;
  float shot_x = 0;
  float shot_y = 0;
  float shot_dir = 0;  // 1 to 8: right, left, down, up, up-right, up-left, down-right, down-left
  float at_left = 0;
  float at_right = 0;
  float at_top = 0;
  float at_bottom = 0;
  float poll_count = 0;
  std::string pressed_key;
  std::string end_reply;
  // Slots 1 to 6 of the game are elements 0 to 5; every step takes them in that order.
  std::array<bug_slot, slot_count> slots{};
  // The generator's 24 state bits.
  std::uint32_t random_state = initial_random_state;
};
