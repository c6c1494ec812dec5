// Shared set-ups for the tests of the game's rules: a game as play begins, a virtual time of day,
// the generator's low-byte cycle and the bugs' circle outlines.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/game_fixtures.h"

inline constexpr int brown = 6;
inline constexpr int bright_white = 15;

// The state as the first frame of play finds it: the starting values set, everything else 0.
game_state game_in_play();

// A slot in play: spawned and placed, its bug of `kind` at (x, y).
bug_slot bug_in_play(float kind, float x, float y);

// Every slot dead, so that the hit tests of a test's shot count nothing but what the test sets up.
void kill_all_slots(game_state& game);

// The timer made to read `ms` milliseconds since midnight (its base cleared).
void set_time_of_day(headless_platform& p, std::uint32_t ms);

// The generator's state with its upper 16 bits taken from `state` and the low byte replaced.
std::uint32_t with_low_byte(std::uint32_t state, std::uint8_t low_byte);
// The low byte after `draws` further draws: each draw maps L to 253 L + 195 (mod 256).
std::uint8_t low_byte_after(std::uint8_t low_byte, int draws);

// The one low byte that makes a spawn roll of 0 at this timer reading, if any.
std::optional<std::uint8_t> spawning_low_byte(float reading);
// The first millisecond of day from `from_ms` on such that no reading from there through the
// following `span_ms` milliseconds has a spawning low byte: no slot can spawn in that time.
std::uint32_t quiet_time_of_day(std::uint32_t from_ms, std::uint32_t span_ms);

// The on-screen pixels of a bug's outline of radius 5, 6, 7, 9 or 12 around a whole-number centre.
std::set<pixel_point> circle_pixels(int centre_x, int centre_y, int radius);
// The five kinds as the player sees them: circles (y offset from the centre, radius), colour, bite.
struct kind_circle {
  int y_offset;
  int radius;
};
struct kind_picture {
  std::vector<kind_circle> circles;
  int colour;
  float bite;
};
const std::vector<kind_picture>& kind_pictures();
// The on-screen pixels of a bug of `kind` centred at (x, y).
std::set<pixel_point> kind_pixels(int kind, int x, int y);

// What a never-spawned slot's kind-0 bug at (0, 0) shows of the top-left corner, x 0 to 6 and
// y 0 to 10, as `picture` gives it for black: arcs within x 0 to 5 and y 0 to 9 only.
const std::vector<std::string>& ghost_corner();

// A rectangle of the page as rows of characters: `mark` for `colour`, '.' for anything else.
std::vector<std::string> picture(const page_pixels& page, int left, int top, int width, int height, int colour,
                                 char mark = '#');
