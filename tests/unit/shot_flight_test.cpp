// The shot's flight: its pixel, its step and the end of flight.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame_steps.h"
#include "tests/support/rules_fixtures.h"

namespace {

struct point {
  float x, y;
  bool operator==(const point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const point& at) { return out << "(" << at.x << ", " << at.y << ")"; }

// A game with a shot just fired from `from` and no bug that the hit tests could count.
game_state game_with_shot(point from, float direction) {
  game_state game = game_in_play();
  kill_all_slots(game);
  game.shot_active = 1;
  game.shot_x = from.x;
  game.shot_y = from.y;
  game.shot_dir = direction;
  return game;
}

}  // namespace

TEST(shot_flight, the_eight_flights_from_the_castle_centre) {
  struct flight_case {
    const char* name;
    float direction;
    int dx, dy;
    int frames;  // with an open gate, the frame of the end included
    point last;
    int pixels_on_the_page;
  };
  const std::vector<flight_case> cases{
      {"right", 1, 1, 0, 201, {326, 125}, 195},       {"left", 2, -1, 0, 138, {-13, 125}, 126},
      {"down", 3, 0, 1, 101, {125, 226}, 75},         {"up", 4, 0, -1, 138, {125, -13}, 126},
      {"up-right", 5, 1, -1, 138, {263, -13}, 126},   {"up-left", 6, -1, -1, 138, {-13, -13}, 126},
      {"down-right", 7, 1, 1, 101, {226, 226}, 75},   {"down-left", 8, -1, 1, 101, {24, 226}, 75},
  };
  for (const flight_case& c : cases) {
    SCOPED_TRACE(c.name);
    headless_platform p;
    prepare_play_page(p);
    game_state game = game_with_shot({125, 125}, c.direction);
    int frames = 0;
    while (game.shot_active == 1 && frames < 1000) {
      fly_shot(game, p);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ((point{game.shot_x, game.shot_y}), c.last);

    // One pixel per frame, where the shot stood before that frame's step.
    std::set<pixel_point> expected;
    for (int k = 0; k < c.frames; ++k) {
      const pixel_point at{125 + k * c.dx, 125 + k * c.dy};
      if (at.x >= 0 && at.x < screen_width && at.y >= 0 && at.y < screen_height) expected.insert(at);
    }
    EXPECT_EQ(expected.size(), static_cast<std::size_t>(c.pixels_on_the_page));
    EXPECT_EQ(pixels_of_colour(p.page().pixels(), bright_white, whole_page), expected);
  }
}

TEST(shot_flight, the_four_end_of_flight_comparisons_are_strict) {
  struct bound_case {
    point from;
    float direction;
    bool flies_on;
  };
  const std::vector<bound_case> cases{
      {{324, 50}, 1, true},  {{325, 50}, 1, false}, {{-11, 50}, 2, true},  {{-12, 50}, 2, false},
      {{50, 224}, 3, true},  {{50, 225}, 3, false}, {{50, -11}, 4, true},  {{50, -12}, 4, false},
      {{-12, -12}, 6, false},  // past two bounds at once: ends just the same
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " direction " << c.direction);
    headless_platform p;
    prepare_play_page(p);
    game_state game = game_with_shot(c.from, c.direction);
    fly_shot(game, p);
    EXPECT_EQ(game.shot_active, c.flies_on ? 1 : 0);
  }
}

TEST(shot_flight, a_shot_that_is_not_flying_draws_nothing_moves_nowhere_and_hits_nothing) {
  headless_platform p;
  prepare_play_page(p);
  game_state game = game_with_shot({50, 60}, 1);
  game.shot_active = 0;
  game.slots[0].dead = 0;  // a bug right where the shot would step
  game.slots[0].x = 51;
  game.slots[0].y = 60;
  fly_shot(game, p);
  EXPECT_EQ((point{game.shot_x, game.shot_y}), (point{50, 60}));
  EXPECT_EQ(game.slots[0].hits, 0);
  EXPECT_TRUE(pixels_of_colour(p.page().pixels(), bright_white, whole_page).empty());
}
