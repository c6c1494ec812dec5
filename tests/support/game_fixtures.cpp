/*
 * Helpers that run a headless platform and read back its page. They run whole frames, pin the
 * clock, prepare the play page and filter the recorded sounds. They also build the exact pixel
 * sets and colour maps that tests compare against. The page helpers index through `pixel_at`, so
 * the areas passed must lie on the screen.
 */
#include "tests/support/game_fixtures.h"

run_ending play_frames(headless_platform& p, int frames) {
  // The run ends at the check right after the next frame's present_frame.
  p.end_after_frames(frames + 1);
  return run_headless(p);
}

void hold_clock_where_no_bug_spawns(headless_platform& p) {
  // With no milliseconds per frame, the elapsed time stays at 1000 through the run.
  p.set_elapsed_ms(1000);
  p.ms_per_frame = 0;
}

void prepare_play_page(headless_platform& p) {
  p.set_screen_mode();
  p.set_colors(15, 6);
  p.clear_screen();
}

std::vector<sound_event> sounds_of(const headless_platform& p, sound_call call, std::string_view file) {
  std::vector<sound_event> found;
  for (const sound_event& sound : p.sounds)
    if (sound.call == call && (file.empty() || sound.file == file)) found.push_back(sound);
  return found;
}

std::string full_row(std::string_view text) {
  std::string row(text);
  // resize pads a short text with spaces and cuts a longer one to the row's columns.
  row.resize(text_columns, ' ');
  return row;
}

std::set<pixel_point> pixels_of_colour(const page_pixels& page, int colour, pixel_area area) {
  std::set<pixel_point> found;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x)
      if (pixel_at(page, x, y) == colour) found.insert({x, y});
  return found;
}

std::set<pixel_point> player_ring(int x, int y) {
  // Twelve pixels in all: x ±3 on the centre row, x ±2 on rows ±1, and x -1 to 1 on rows ±2.
  static constexpr pixel_point offsets[] = {{-3, 0}, {3, 0},  {-2, -1}, {2, -1}, {-2, 1}, {2, 1},
                                            {-1, -2}, {0, -2}, {1, -2}, {-1, 2}, {0, 2},  {1, 2}};
  std::set<pixel_point> ring;
  for (const pixel_point& offset : offsets) ring.insert({x + offset.x, y + offset.y});
  return ring;
}

std::set<pixel_point> castle_outline() {
  std::set<pixel_point> outline;
  // Each i adds one pixel to the top and bottom edges and one to each of the four vertical walls.
  // Corners come up twice, and the set keeps them once.
  for (int i = 100; i <= 150; ++i) {
    outline.insert({i, 100});
    outline.insert({i, 150});
    for (int x : {100, 110, 140, 150}) outline.insert({x, i});
  }
  return outline;
}

std::vector<std::string> colour_picture(const page_pixels& page, int left, int top, int width, int height) {
  constexpr int brown = 6;
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      const int colour = pixel_at(page, x, y);
      // Masking to four bits makes every index one hex digit; brown prints as '.' instead of '6'.
      row += colour == brown ? '.' : "0123456789ABCDEF"[colour & 0xF];
    }
    rows.push_back(row);
  }
  return rows;
}

std::map<pixel_point, int> colours_in(const page_pixels& page, pixel_area area) {
  std::map<pixel_point, int> colours;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) colours[{x, y}] = pixel_at(page, x, y);
  return colours;
}

std::map<pixel_point, int> painted(pixel_area area, const std::vector<std::pair<std::set<pixel_point>, int>>& layers) {
  // Every pixel of the area starts at brown 6. Layer pixels outside the area are skipped rather
  // than added, so the map keeps exactly the area's pixels.
  constexpr int cleared = 6;
  std::map<pixel_point, int> colours;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) colours[{x, y}] = cleared;
  for (const auto& [pixels, colour] : layers)
    for (const pixel_point& pixel : pixels)
      if (colours.contains(pixel)) colours[pixel] = colour;
  return colours;
}
