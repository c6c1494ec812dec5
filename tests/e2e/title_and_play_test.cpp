// The title screen, the first picture of play, the keys that move the player and the
// presentation, on the real program.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/key_press_counter.h"
#include "tests/support/text_reader.h"

namespace {

using namespace std::chrono_literals;

constexpr auto screen_limit = 10s;

bool exact_title(const page_reading& page) { return shows_title(page) && page.inexact_blocks == 0; }

// A screen of 4 x 5 screen pixels a page pixel: only stretching fills it, and square pixels leave
// 100 black rows above and below the page.
session_options tall_screen() {
  session_options options;
  options.screen_width = 1280;
  options.screen_height = 1000;
  return options;
}

TEST(title_and_play, the_title_is_three_white_lines_on_black_filling_the_screen_without_smoothing) {
  game_session game(tall_screen());
  const auto title = game.wait_to_see(exact_title, screen_limit);
  ASSERT_TRUE(title) << game.program_output();
  EXPECT_TRUE(only_text_rows_lit(*title, 3));
  EXPECT_EQ(game.window_geometry(), "1280x1000+0+0");
  EXPECT_EQ(game.window_name(), "Untitled");
}

std::set<std::pair<int, int>> castle_outline() {
  std::set<std::pair<int, int>> outline;
  for (int i = 100; i <= 150; ++i) {
    outline.insert({i, 100});
    outline.insert({i, 150});
    for (int x : {100, 110, 140, 150}) outline.insert({x, i});
  }
  return outline;
}

// The colour the first picture of play has at (x, y) in and around the castle.
int first_picture_colour(int x, int y) {
  const int dx = x - player_start.x, dy = y - player_start.y;
  if (std::abs(dx) <= ring_half_width && std::abs(dy) <= ring_half_height)
    return player_ring[dy + ring_half_height][dx + ring_half_width] == 'R' ? red : brown;
  return castle_outline().contains({x, y}) ? black : brown;
}

// Bugs come in from the first frame on, so play's first picture is judged only on a look that
// shows no bug near what it checks.  A bug from the right covers column 39 of the status rows 10
// frames after it enters, so the status rows must show nothing but their text; a bug reaches
// the castle's surroundings (90 to 160) no sooner than some 200 frames in, and crosses the band
// 30 pixels wide around them on its way, so the band must be empty and the look must come soon
// after the title left the screen.  A look that cannot tell a fault from a bug sends the case to
// play a new game and look again.
constexpr auto bugs_away = 1500ms;  // from the last look at the title: 300 frames at 200 a second
constexpr int most_games = 4;

// A pixel of neither the text nor its background in the status rows, from column 2 to column 39.
bool bug_over_status_rows(const page_reading& page) {
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 312; ++x)
      if (page.colour(x, y) != white && page.colour(x, y) != brown) return true;
  return false;
}

// Anything but the cleared page in the band from 60 to 190 around the castle's surroundings.
bool something_near_the_castle(const page_reading& page) {
  for (int y = 60; y <= 190; ++y)
    for (int x = 60; x <= 190; ++x)
      if ((x < 90 || x > 160 || y < 90 || y > 160) && page.colour(x, y) != brown) return true;
  return false;
}

struct first_look_at_play {
  timed_page look;
  steady_time title_last_seen;  // when the last look that showed the title began
};

// The first look that no longer shows the title.
std::optional<first_look_at_play> first_look_after_title(game_session& game) {
  const auto deadline = std::chrono::steady_clock::now() + screen_limit;
  steady_time title_last_seen = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    timed_page look = game.look_timed();
    if (!shows_title(look.page)) return first_look_at_play{std::move(look), title_last_seen};
    title_last_seen = look.began;
  }
  return std::nullopt;
}

void expect_first_picture_of_play(const page_reading& play) {
  // Column 1 lies under the ghost bugs of the slots that have not spawned yet.
  EXPECT_EQ(status_row_from_column_2(play, 1), "MMO: 300 | CASTLE WALLS: 200");
  EXPECT_EQ(status_row_from_column_2(play, 2), "UGS LEFT TO KILL: 125");
  // The rest of both rows is the cleared page, up to the last column, where bugs from the right
  // may already show.
  for (int row = 1; row <= 2; ++row)
    EXPECT_EQ(read_row(play.pixels, row, white, brown).substr(1, 38).find_last_not_of(' '),
              row == 1 ? 27u : 20u)
        << "row " << row;
  int wrong = 0;
  for (int y = 90; y <= 160; ++y)
    for (int x = 90; x <= 160; ++x)
      if (play.colour(x, y) != first_picture_colour(x, y) && ++wrong <= 10)
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << play.colour(x, y) << ", not "
                      << first_picture_colour(x, y);
  EXPECT_EQ(wrong, 0);
}

TEST(title_and_play, the_first_picture_of_play_shows_the_status_rows_the_castle_and_the_player) {
  for (int played = 1; played <= most_games; ++played) {
    game_session game;
    ASSERT_TRUE(game.wait_to_see(shows_title, screen_limit)) << game.program_output();
    if (const auto folder = screenshot_folder(); folder && played == 1) game.save_picture(*folder / "title.png");
    game.press("space");
    const std::optional<first_look_at_play> play = first_look_after_title(game);
    ASSERT_TRUE(play) << "the title stayed; the program wrote: " << game.program_output();
    const page_reading& page = play->look.page;
    const auto after_title = std::chrono::duration_cast<std::chrono::milliseconds>(play->look.ended - play->title_last_seen);
    if (after_title <= bugs_away && !bug_over_status_rows(page) && !something_near_the_castle(page))
      return expect_first_picture_of_play(page);
    std::printf("game %d: play first seen %lld ms after the title%s%s; looking again\n", played,
                static_cast<long long>(after_title.count()), bug_over_status_rows(page) ? ", a bug over the status rows" : "",
                something_near_the_castle(page) ? ", something near the castle" : "");
  }
  FAIL() << "no look at play in " << most_games << " games could tell the first picture from bugs coming in";
}

TEST(title_and_play, the_key_that_ends_the_title_acts_in_the_first_frame) {
  game_session game;
  ASSERT_TRUE(game.start_play("w")) << game.program_output();
  // The first frame draws the player at its start before its polls read the key; the frames
  // after it show the move, and only that one.
  std::vector<page_point> seen;
  const auto moved = game.wait_to_see(
      [&](const page_reading& page) {
        if (const auto player = player_position(page)) seen.push_back(*player);
        return !seen.empty() && seen.back() != player_start;
      },
      screen_limit);
  ASSERT_TRUE(moved) << "the player never moved";
  EXPECT_EQ(seen.back(), (page_point{125, 124}));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(player_position(game.look()), (page_point{125, 124}));
}

// Held, the key presses once and then auto-repeats, every press a pixel.  It is held short
// of the wall, 25 pixels away, which stops the player whatever else comes.
constexpr auto hold_time = 1000ms;  // some 10 presses at the X server's default repeat
constexpr int pixels_to_the_wall = 25;

TEST(title_and_play, a_held_key_moves_the_player_one_pixel_for_each_press_and_auto_repeat) {
  game_session game;
  ASSERT_TRUE(game.start_play()) << game.program_output();
  key_press_counter counter(game.display(), std::stoul(game.window()));
  game.hold("a", hold_time);
  const int presses = counter.presses("a");
  ASSERT_GE(presses, 2) << "the key did not auto-repeat";
  ASSERT_LT(presses, pixels_to_the_wall) << "held so long that the wall stops the player";
  const page_point moved{player_start.x - presses, player_start.y};
  std::optional<page_point> last_seen;
  const auto arrived = game.wait_to_see(
      [&](const page_reading& page) {
        last_seen = player_position(page);
        return last_seen == moved;
      },
      screen_limit);
  ASSERT_TRUE(arrived) << presses << " presses; the player was last seen at x "
                       << (last_seen ? last_seen->x : -1) << ", y " << (last_seen ? last_seen->y : -1);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(player_position(game.look()), moved) << "moved on after the key was let go";
}

// The page in the middle 1280 x 800 of the tall screen, with black bars above and below.
std::optional<page_reading> page_between_bars(const screen_image& screen) {
  if (!all_black(screen, 0, 0, 1280, 100) || !all_black(screen, 0, 900, 1280, 100)) return std::nullopt;
  return read_page(crop(screen, 0, 100, 1280, 800));
}

// Play, exact or smoothed, in the page read from the screen.  (Bugs walking in over the status
// rows can hide them for a second.)
bool play_read(const std::optional<page_reading>& page, bool smoothed) {
  return page && (smoothed || shows_play(*page)) && (page->inexact_blocks > 0) == smoothed;
}

// Stretched over the whole screen, or with square pixels between bars.
bool stretched_play(const screen_image& screen, bool smoothed) { return play_read(read_page(screen), smoothed); }
bool square_play(const screen_image& screen, bool smoothed) { return play_read(page_between_bars(screen), smoothed); }

// True once `seen` holds for the screen, within the screen limit.
bool comes_to_screen(game_session& game, const std::function<bool(const screen_image&)>& seen) {
  const auto deadline = std::chrono::steady_clock::now() + screen_limit;
  while (std::chrono::steady_clock::now() < deadline)
    if (seen(game.screen())) return true;
  return false;
}

bool windowed_play(game_session& game) {
  if (game.window_geometry() != "640x400+0+0") return false;
  const page_reading in_the_window = game.look_at_window();
  return in_the_window.inexact_blocks == 0 && shows_play(in_the_window);
}

TEST(title_and_play, alt_enter_steps_through_smoothing_square_pixels_and_a_window_and_back) {
  game_session game(tall_screen());
  ASSERT_TRUE(game.wait_to_see(exact_title, screen_limit)) << game.program_output();
  // The first Alt press ends the title, so what follows is play.
  const auto until = [&](const std::function<bool(const screen_image&)>& seen) { return comes_to_screen(game, seen); };
  const auto stretched = [](bool smoothed) {
    return [smoothed](const screen_image& screen) { return stretched_play(screen, smoothed); };
  };
  const auto square = [](bool smoothed) {
    return [smoothed](const screen_image& screen) { return square_play(screen, smoothed); };
  };

  game.press("alt+Return");
  EXPECT_TRUE(until(stretched(true))) << "not stretched and smoothed";
  game.press("alt+Return");
  EXPECT_TRUE(until(square(false))) << "no square pixels";
  game.press("alt+Return");
  EXPECT_TRUE(until(square(true))) << "no square pixels smoothed";
  game.press("alt+Return");
  EXPECT_TRUE(until([&](const screen_image&) { return game.window_geometry() == "640x400+0+0"; }))
      << "no window of 640 x 400 at the top left";
  EXPECT_TRUE(until([&](const screen_image&) { return windowed_play(game); })) << "the window does not show play exactly";
  game.press("alt+Return");
  EXPECT_TRUE(until(stretched(false))) << "not back to stretched full screen";
  EXPECT_EQ(game.window_geometry(), "1280x1000+0+0");
}

// Presses that come faster than the window can change: each one still steps the mode once.
// Each batch is sent at once; the counts run on from one batch to the next (5 steps a cycle).
TEST(title_and_play, alt_enter_pressed_many_times_at_once_steps_once_for_each_press) {
  game_session game(tall_screen());
  ASSERT_TRUE(game.start_play()) << game.program_output();
  struct batch {
    int presses;
    const char* mode;  // after all the presses so far
    std::function<bool(game_session&)> shown;
  };
  const batch batches[] = {
      {20, "stretched", [](game_session& g) { return stretched_play(g.screen(), false); }},
      {23, "square pixels smoothed", [](game_session& g) { return square_play(g.screen(), true); }},
      {21, "a window", windowed_play},
  };
  for (const batch& b : batches) {
    std::string keys;
    for (int press = 0; press < b.presses; ++press) keys += "alt+Return ";
    game.press(keys, 0ms);
    EXPECT_TRUE(comes_to_screen(game, [&](const screen_image&) { return b.shown(game); }))
        << b.presses << " presses: not " << b.mode << "; the window is " << game.window_geometry();
    // Not merely on its way through: still so a moment later, once a bug over the status rows
    // has moved on.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(comes_to_screen(game, [&](const screen_image&) { return b.shown(game); }))
        << b.presses << " presses: " << b.mode << " only for a moment; the window is " << game.window_geometry();
  }
}

}  // namespace
