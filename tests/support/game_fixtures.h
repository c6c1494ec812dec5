// Shared helpers for tests that run the real game headless or draw its steps on a prepared page.
#pragma once

#include <compare>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"

// Runs the real `run_game` until `frames` frames of play have run in full, polls included.  Then
// frames()[k] is the picture that frame k drew (it is presented at the top of frame k + 1) and
// frames()[0] the title.  The title needs a key scripted beforehand.
run_ending play_frames(headless_platform& p, int frames);

// A clock that stands still at one second: no spawn roll ever comes to 0 there, so all six slots
// keep their ghost bugs at (0, 0) for as long as the game runs.
void hold_clock_where_no_bug_spawns(headless_platform& p);

// The page as play leaves it before each frame's drawing: text 15 on 6, cleared to brown.
void prepare_play_page(headless_platform& p);

// Calls to one sound file or of one kind.
std::vector<sound_event> sounds_of(const headless_platform& p, sound_call call, std::string_view file = {});

// `text` followed by spaces to the 40 columns of a row, as `read_row` reads it.
std::string full_row(std::string_view text);

struct pixel_point {
  int x, y;
  auto operator<=>(const pixel_point&) const = default;
};
// So that a failed comparison names the pixels.
inline std::ostream& operator<<(std::ostream& out, const pixel_point& p) {
  return out << '(' << p.x << ", " << p.y << ')';
}

struct pixel_area {
  int left, top, right, bottom;  // edges included
};

// Every pixel of `colour` within the area.
std::set<pixel_point> pixels_of_colour(const page_pixels& page, int colour, pixel_area area);
// The whole page.
inline constexpr pixel_area whole_page{0, 0, screen_width - 1, screen_height - 1};

// The player's red ring around (x, y): 7 pixels wide, 5 tall, its centre left out.
std::set<pixel_point> player_ring(int x, int y);
// The castle outline: the square from 100 to 150 on both axes with inner walls at x 110 and 140.
std::set<pixel_point> castle_outline();

// A rectangle of the page as rows of palette indexes in hexadecimal, the play page's brown as '.'.
std::vector<std::string> colour_picture(const page_pixels& page, int left, int top, int width, int height);

// The colour of every pixel of the area.
std::map<pixel_point, int> colours_in(const page_pixels& page, pixel_area area);
// The area as the frame's drawings leave it: the cleared page's brown, then each set of pixels in
// its colour, in order, the later over the earlier.
std::map<pixel_point, int> painted(pixel_area area, const std::vector<std::pair<std::set<pixel_point>, int>>& layers);

inline std::uint8_t pixel_at(const page_pixels& page, int x, int y) { return page[y * screen_width + x]; }
