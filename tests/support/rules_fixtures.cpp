/*
 * Builds game states, bug slots and expected pixel sets for rule tests, and searches the generator
 * over timer readings. The low-byte helpers follow only the draw's low-byte recurrence. That lets
 * `spawning_low_byte` try all 256 seeds for a reading, and lets `quiet_time_of_day` scan
 * milliseconds for a stretch of readings none of which spawns. The circle helpers expand the
 * quarter-circle table into whole outlines clipped to the screen.
 */
#include "tests/support/rules_fixtures.h"

#include <map>

#include "game/frame_steps.h"
#include "game/random_rolls.h"
#include "tests/support/circle_points.h"
#include "platform/software_page.h"

game_state game_in_play() {
  game_state game;
  set_starting_values(game);
  return game;
}

bug_slot bug_in_play(float kind, float x, float y) {
  bug_slot slot;
  slot.active = 1;
  slot.placed = 1;
  slot.kind = kind;
  slot.x = x;
  slot.y = y;
  return slot;
}

void kill_all_slots(game_state& game) {
  for (bug_slot& slot : game.slots) slot.dead = 1;
}

void set_time_of_day(headless_platform& p, std::uint32_t ms) {
  p.timer = {};
  p.set_elapsed_ms(ms);
}

// The mask keeps bits 8 to 23 and drops anything above bit 23.
std::uint32_t with_low_byte(std::uint32_t state, std::uint8_t low_byte) { return (state & 0xFFFF00) | low_byte; }

std::uint8_t low_byte_after(std::uint8_t low_byte, int draws) {
  // The cast keeps the arithmetic mod 256. From 0, one draw gives 195 and two give 253 * 195 + 195
  // mod 256 = 122.
  for (int i = 0; i < draws; ++i) low_byte = static_cast<std::uint8_t>(253 * low_byte + 195);
  return low_byte;
}

std::optional<std::uint8_t> spawning_low_byte(float reading) {
  for (int low = 0; low < 256; ++low) {
    std::uint32_t state = static_cast<std::uint32_t>(low);
    seed_random(state, reading);
    // A spawn roll is 0 when the draw times 500 is below 1; the first low byte that does this is
    // returned.
    if (next_random(state) * 500.0 < 1.0) return static_cast<std::uint8_t>(low);
  }
  return std::nullopt;
}

std::uint32_t quiet_time_of_day(std::uint32_t from_ms, std::uint32_t span_ms) {
  headless_platform clock;
  std::uint32_t quiet_since = from_ms;
  std::optional<float> last_reading;
  bool last_spawns = false;
  for (std::uint32_t ms = from_ms;; ++ms) {
    set_time_of_day(clock, ms);
    const float reading = read_timer(clock);
    // Many milliseconds share one reading, so the 256-seed test runs only when the reading
    // changes.
    if (reading != last_reading) last_spawns = spawning_low_byte(reading).has_value();
    last_reading = reading;
    // A spawning reading restarts the quiet stretch at the next millisecond. The loop runs until a
    // stretch longer than span_ms is found and returns its start.
    if (last_spawns) quiet_since = ms + 1;
    if (ms + 1 - quiet_since > span_ms) return quiet_since;
  }
}

std::set<pixel_point> circle_pixels(int centre_x, int centre_y, int radius) {
  std::set<pixel_point> pixels;
  // std::map::at throws for a radius the table does not hold.
  for (const auto& [dx, dy] : circle_quarter_points().at(radius)) {
    // Each quarter point is mirrored into all four quadrants. Points on an axis coincide, and the
    // set keeps one.
    for (const pixel_point point : {pixel_point{centre_x + dx, centre_y - dy}, pixel_point{centre_x - dx, centre_y - dy},
                                    pixel_point{centre_x - dx, centre_y + dy},
                                    pixel_point{centre_x + dx, centre_y + dy}}) {
      if (point.x >= 0 && point.x < screen_width && point.y >= 0 && point.y < screen_height) pixels.insert(point);
    }
  }
  return pixels;
}

const std::vector<kind_picture>& kind_pictures() {
  // Each entry lists circles as (y offset, radius), then colour, then bite. For example, kind 4 is
  // five radius-7 circles stacked from y -14 to 14.
  static const std::vector<kind_picture> kinds{
      {{{-5, 5}, {0, 5}, {5, 5}}, 0, 1},
      {{{-7, 7}, {0, 7}, {7, 7}}, 4, 2},
      {{{-12, 12}, {0, 6}}, 0, 5},
      {{{-9, 9}, {0, 6}, {6, 6}}, 0, 3},
      {{{-14, 7}, {-7, 7}, {0, 7}, {7, 7}, {14, 7}}, 2, 7},
  };
  return kinds;
}

std::set<pixel_point> kind_pixels(int kind, int x, int y) {
  std::set<pixel_point> pixels;
  // merge moves over only the pixels not already present, so where circles overlap a pixel counts
  // once.
  for (const kind_circle& c : kind_pictures()[kind].circles) pixels.merge(circle_pixels(x, y + c.y_offset, c.radius));
  return pixels;
}

const std::vector<std::string>& ghost_corner() {
  static const std::vector<std::string> corner{
      ".....#.",
      "###..#.",
      "...##..",
      "...##..",
      "###..#.",
      ".....#.",
      ".....#.",
      "....#..",
      "...#...",
      "###....",
      ".......",
  };
  return corner;
}

std::vector<std::string> picture(const page_pixels& page, int left, int top, int width, int height, int colour,
                                 char mark) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) row += pixel_at(page, x, y) == colour ? mark : '.';
    rows.push_back(row);
  }
  return rows;
}
