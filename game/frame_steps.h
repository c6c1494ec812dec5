// The steps of the game, in the order a frame runs them.
#pragma once

#include "game/game_state.h"

class platform;

enum class outcome { won, lost };

// The game's whole life; the platform calls it once on the game thread.
[[noreturn]] void run_game(platform& p);

// The values play begins with.
void set_starting_values(game_state& game);

// One frame, in order.
void draw_status_rows(const game_state& game, platform& p);
void draw_castle_outline(platform& p);
void draw_player(const game_state& game, platform& p);
void spawn_bug(game_state& game, bug_slot& slot, platform& p);
void place_bug(game_state& game, bug_slot& slot, platform& p);
void draw_bug(bug_slot& slot, platform& p);
void move_bugs(game_state& game, platform& p);  // a losing bite goes to the loss screen
void fly_shot(game_state& game, platform& p);
void run_hit_tests(game_state& game, platform& p);
void set_wall_flags(game_state& game);
void poll_input(game_state& game, platform& p);
void fire_shot(game_state& game, platform& p, float direction);

// The win or loss screen; ends the program.
[[noreturn]] void show_end_screen(outcome result, game_state& game, platform& p);
