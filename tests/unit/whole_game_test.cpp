// Whole games through the real `run_game` on the headless platform: scripted keys, a virtual
// clock at the desktop's pace of 200 frames a second, and checks on what the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/bug_patches.h"
#include "tests/support/rigged_rolls.h"
#include "tests/support/rules_fixtures.h"
#include "tests/support/text_reader.h"

namespace {

constexpr std::uint32_t desktop_ms_per_frame = 5;
constexpr std::uint32_t eight_in_the_morning = 8 * 3600 * 1000;

// The number after `label` in a status row, when the row reads cleanly: a bug walking over the
// text leaves cells that match no character.
std::optional<int> number_after(const std::string& row, const std::string& label) {
  const std::size_t at = row.find(label);
  if (at == std::string::npos) return std::nullopt;
  const std::string rest = row.substr(at + label.size());
  const std::size_t digits_end = rest.find_first_not_of("0123456789", 1);
  if (rest[0] != ' ' || digits_end == 1 || digits_end == std::string::npos) return std::nullopt;
  if (rest.find_first_not_of(' ', digits_end) != std::string::npos) return std::nullopt;
  return std::stoi(rest.substr(1, digits_end - 1));
}

// The labels' first cells may lie under the ghost bugs' arcs, so only their ends are read.
std::optional<int> walls_shown(const page_pixels& frame) {
  return number_after(read_row(frame, 1, bright_white, brown), "WALLS:");
}

std::optional<int> bugs_left_shown(const page_pixels& frame) {
  return number_after(read_row(frame, 2, bright_white, brown), "LEFT TO KILL:");
}

// A platform at the desktop's pace from `time_of_day`, with an Enter waiting far beyond any frame
// the game reaches, for the end screen's line.
void start_game(headless_platform& p, std::uint32_t time_of_day, char title_key) {
  set_time_of_day(p, time_of_day);
  p.ms_per_frame = desktop_ms_per_frame;
  p.press_at(0, 0, title_key);
  p.press_at(1'000'000'000, 0, '\r');
}

// The sound calls after the last kill sound, as (call, handle).
std::vector<std::pair<sound_call, std::int32_t>> calls_after_last(const headless_platform& p, sound_call call,
                                                                   const std::string& file) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < p.sounds.size(); ++i)
    if (p.sounds[i].call == call && p.sounds[i].file == file) last = i + 1;
  std::vector<std::pair<sound_call, std::int32_t>> after;
  for (std::size_t i = last; i < p.sounds.size(); ++i) after.emplace_back(p.sounds[i].call, p.sounds[i].handle);
  return after;
}

const std::vector<std::pair<sound_call, std::int32_t>> six_chews_stopped{
    {sound_call::stop, 1}, {sound_call::stop, 2}, {sound_call::stop, 3},
    {sound_call::stop, 4}, {sound_call::stop, 5}, {sound_call::stop, 6}};

// A player that looks at each presented picture, walks level with the bug nearest the castle
// centre (through the castle walls if it must: moves pass a wall line within one frame) and
// shoots across it from 12 pixels beside it.  It keeps its own account of where it stands, so it
// relies on the wall flags and moves working as the player knows them.
class sniper {
 public:
  void operator()(headless_platform& p, int frame) {
    const pixel_point before = at_;
    if (frame >= busy_until_) aim_and_fire(p, frame);
    shown_ = before;  // the next picture is drawn before this frame's moves
  }

 private:
  static bool on_castle_outline(int x, int y) {
    const bool rows = (y == 100 || y == 150) && x >= 100 && x <= 150;
    const bool walls = (x == 100 || x == 110 || x == 140 || x == 150) && y >= 100 && y <= 150;
    return rows || walls;
  }

  // The middle of each cluster of bug pixels, away from the castle outline and the player's ring.
  std::vector<pixel_point> bug_centres(const page_pixels& page) const {
    const auto left_out = [this](int x, int y) {
      return on_castle_outline(x, y) || (std::abs(x - shown_.x) <= 3 && std::abs(y - shown_.y) <= 2);
    };
    std::vector<pixel_point> centres;
    for (const bug_patch& patch : bug_patches(page, 2, left_out)) {
      const auto [left, right] = std::minmax_element(patch.pixels.begin(), patch.pixels.end(),
                                                     [](const auto& a, const auto& b) { return a.x < b.x; });
      const auto [top, bottom] = std::minmax_element(patch.pixels.begin(), patch.pixels.end(),
                                                     [](const auto& a, const auto& b) { return a.y < b.y; });
      centres.push_back({(left->x + right->x) / 2, (top->y + bottom->y) / 2});
    }
    return centres;
  }

  std::optional<pixel_point> nearest_target(const page_pixels& page) const {
    std::optional<pixel_point> nearest;
    double best = 1e9;
    for (const pixel_point& centre : bug_centres(page)) {
      if (ignored_.contains(centre)) continue;
      const double distance = std::hypot(centre.x - 125, centre.y - 125);
      if (distance < best) {
        best = distance;
        nearest = centre;
      }
    }
    return nearest;
  }

  // Walks towards `to` on one axis as far as this frame's wall flags allow.
  static void walk(headless_platform& p, int frame, int& poll, int& from, int to, char less, char more,
                   bool less_blocked, bool more_blocked) {
    while (from > to && !less_blocked) {
      p.press_at(frame, poll++, less);
      --from;
    }
    while (from < to && !more_blocked) {
      p.press_at(frame, poll++, more);
      ++from;
    }
  }

  void aim_and_fire(headless_platform& p, int frame) {
    const std::optional<pixel_point> target = nearest_target(p.last_frame());
    if (!target) {
      busy_until_ = frame + 5;  // bugs move on every fifth frame
      return;
    }
    // A picture that still shows the last target where it was shot: dead, or missed while standing.
    if (target == last_target_) {
      ignored_.insert(*target);
      last_target_.reset();
      return;
    }
    const bool from_the_left = std::abs(at_.x - (target->x - 12)) <= std::abs(at_.x - (target->x + 12));
    const pixel_point stand{from_the_left ? target->x - 12 : target->x + 12, target->y};
    const bool left_blocked = at_.x <= 100, right_blocked = at_.x >= 150;
    const bool up_blocked = at_.y <= 100, down_blocked = at_.y >= 150;
    // A way blocked by a wall flag goes back to the middle first, and on in the next frame.
    pixel_point step_to = stand;
    if ((stand.x < at_.x && left_blocked) || (stand.x > at_.x && right_blocked)) step_to.x = 125;
    if ((stand.y < at_.y && up_blocked) || (stand.y > at_.y && down_blocked)) step_to.y = 125;
    int poll = 0;
    walk(p, frame, poll, at_.x, step_to.x, 'a', 'd', left_blocked, right_blocked);
    walk(p, frame, poll, at_.y, step_to.y, 'w', 'x', up_blocked, down_blocked);
    if (at_ != stand) {
      busy_until_ = frame + 1;
      return;
    }
    p.press_at(frame, poll, from_the_left ? 'j' : 'g');
    last_target_ = target;
    busy_until_ = frame + 16;
  }

  pixel_point at_{125, 125};     // after the polls of the frames so far
  pixel_point shown_{125, 125};  // where the presented picture drew the player
  int busy_until_ = 0;
  std::optional<pixel_point> last_target_;
  std::set<pixel_point> ignored_;
};

}  // namespace

TEST(whole_game, an_up_left_shot_before_any_spawn_kills_the_six_ghosts_at_one_one) {
  // The title's "t" fires in frame 1's polls; the shot steps to (1, 1) in frame 125.  The clock
  // starts where no reading of the next 630 ms lets any low byte spawn.
  headless_platform p;
  start_game(p, quiet_time_of_day(0, 126 * desktop_ms_per_frame), 't');
  p.end_after_frames(127);

  EXPECT_EQ(run_headless(p), run_ending::frame_limit);

  // The first picture of play: the ghosts' arcs over the first cells of both status rows.
  ASSERT_EQ(p.frames().size(), 127u);
  EXPECT_EQ(picture(p.frames()[1].pixels, 0, 0, 7, 11, 0), ghost_corner());
  const std::pair<int, const char*> status_rows[] = {{1, "AMMO: 300 | CASTLE WALLS: 200 "},
                                                     {2, "BUGS LEFT TO KILL: 125 "}};
  for (const auto& [row, text] : status_rows)
    EXPECT_EQ(read_row(p.frames()[1].pixels, row, bright_white, brown).substr(1), full_row(text).substr(1));

  const std::vector<sound_event> kills = sounds_of(p, sound_call::play, "kill.ogg");
  ASSERT_EQ(kills.size(), 6u);
  for (const sound_event& kill : kills) EXPECT_EQ(kill.frame, 125);
  EXPECT_EQ(bugs_left_shown(p.frames()[125].pixels), 125);  // drawn in frame 125, before its shot
  EXPECT_EQ(bugs_left_shown(p.frames()[126].pixels), 119);
  EXPECT_EQ(sounds_of(p, sound_call::play, "gun.ogg").size(), 1u);  // one shot, six kills
  // The shot's pixel is drawn last: at (3, 3), before its step in frame 124, it lies on a ghost's arc.
  EXPECT_EQ(picture(p.frames()[123].pixels, 3, 3, 1, 1, 0), std::vector<std::string>{"#"});
  EXPECT_EQ(pixel_at(p.frames()[124].pixels, 3, 3), bright_white);
}

TEST(whole_game, the_last_kills_win_whether_they_take_the_count_to_0_or_below) {
  // The title's "t" kills the six ghosts in frame 125.  Then, twenty times, bugs of kind 0 spawn
  // in one frame at the left entry point (-25, 125) and walk in step; a "g" fired in that frame
  // meets them 125 frames later at x 0 and kills them all at once.  Nineteen times six leave 5
  // bugs to kill; the last batch takes the count to 0 or, one bug more, to -1.
  constexpr int first_spawn = 126, frames_apart = 130, batches = 20;
  constexpr int winning_frame = first_spawn + (batches - 1) * frames_apart + 125;
  for (const int last_batch : {5, 6}) {
    SCOPED_TRACE(testing::Message() << last_batch << " bugs in the last batch");
    headless_platform p;
    rigged_rolls rolls(p);
    p.keep_frames = false;
    p.press_at(0, 0, 't');
    for (int batch = 0; batch < batches; ++batch) {
      const int frame = first_spawn + batch * frames_apart;
      for (int bug = 0; bug < (batch + 1 < batches ? 6 : last_batch); ++bug) rolls.spawn_at(frame, 0, 3, 125);
      p.press_at(frame, 0, 'g');
    }
    p.press_at(1'000'000'000, 0, '\r');
    p.end_after_frames(winning_frame + 10);

    ASSERT_EQ(run_headless(p), run_ending::program_stopped);
    EXPECT_EQ(rolls.orders_left(), 0u);
    EXPECT_EQ(read_row(p.page().pixels(), 1, 1, 0), full_row("You killed enough bugs!! you win!!"));
    // Won in the frame of the last kills, after its shot and before its polls.
    EXPECT_EQ(p.frames_presented(), winning_frame);
    EXPECT_EQ(p.polls_per_frame().back(), 0);
    std::map<int, int> kills_by_frame;
    for (const sound_event& kill : sounds_of(p, sound_call::play, "kill.ogg")) ++kills_by_frame[kill.frame];
    ASSERT_EQ(kills_by_frame.size(), 1u + batches);
    for (const auto& [frame, kills] : kills_by_frame)
      EXPECT_EQ(kills, frame == winning_frame ? last_batch : 6) << "frame " << frame;
    EXPECT_EQ(kills_by_frame.rbegin()->first, winning_frame);
  }
}

TEST(whole_game, with_no_keys_the_bugs_eat_the_castle) {
  headless_platform p;
  start_game(p, eight_in_the_morning, 'q');
  p.keep_frames = false;
  // The walls as the status rows show them after frames with bites, and the bites since the
  // reading before.
  struct walls_seen {
    int bites;
    int walls;
  };
  std::vector<walls_seen> after_bites{{0, 200}};
  std::map<int, int> bites_in_frame;
  int bites_unseen = 0;
  std::size_t sounds_seen = 0;
  p.on_present = [&](headless_platform& platform, int frame) {
    // A bite in frame f shows in the status row drawn in frame f + 1, presented at frame f + 2.
    bites_unseen += bites_in_frame.contains(frame - 2) ? bites_in_frame[frame - 2] : 0;
    if (bites_unseen > 0) {
      if (const std::optional<int> walls = walls_shown(platform.last_frame())) {
        after_bites.push_back({bites_unseen, *walls});
        bites_unseen = 0;
      }
    }
    for (; sounds_seen < platform.sounds.size(); ++sounds_seen)
      if (platform.sounds[sounds_seen].call == sound_call::loop) ++bites_in_frame[platform.sounds[sounds_seen].frame];
  };

  EXPECT_EQ(run_headless(p), run_ending::program_stopped);

  EXPECT_EQ(read_row(p.page().pixels(), 1, 4, 0), full_row("Your castle has been eaten up!!"));
  EXPECT_EQ(read_row(p.page().pixels(), 2, 4, 0), full_row("GAME OVER :("));

  // The walls fell bite by bite, by the damage of the bugs' kinds (1, 2, 5, 3 or 7 a bite).
  ASSERT_GT(after_bites.size(), 200u / 7);
  const std::set<int> bite_damages{1, 2, 3, 5, 7};
  for (std::size_t i = 1; i < after_bites.size(); ++i) {
    const int drop = after_bites[i - 1].walls - after_bites[i].walls;
    if (after_bites[i].bites == 1) {
      EXPECT_TRUE(bite_damages.contains(drop)) << drop;
    } else {
      EXPECT_GE(drop, after_bites[i].bites);
      EXPECT_LE(drop, 7 * after_bites[i].bites);
    }
  }
  const std::vector<sound_event> bites = sounds_of(p, sound_call::loop);
  const int losing_frame = bites.back().frame;
  EXPECT_EQ(losing_frame, p.frames_presented());
  int losing_bites = bites_unseen;
  for (const sound_event& bite : bites) losing_bites += bite.frame >= losing_frame - 1;
  EXPECT_GT(after_bites.back().walls, 0);
  EXPECT_LE(after_bites.back().walls, 7 * losing_bites);

  // Each slot's chewing starts at its bite and stops at the slot's next spawn: between two bites
  // of one slot there is a spawn.  At the end the loss screen stops all six, and nothing follows.
  std::vector<bool> chewing(7, false);
  for (const sound_event& event : p.sounds) {
    if (event.call == sound_call::loop) {
      EXPECT_FALSE(chewing[event.handle]) << "slot " << event.handle << " bit twice without a spawn";
      chewing[event.handle] = true;
    }
    if (event.call == sound_call::stop) chewing[event.handle] = false;
  }
  EXPECT_EQ(calls_after_last(p, sound_call::loop, ""), six_chews_stopped);
}

TEST(whole_game, a_player_who_shoots_every_bug_it_sees_wins) {
  headless_platform p;
  start_game(p, eight_in_the_morning, 'q');
  p.keep_frames = false;
  p.on_present = sniper{};

  EXPECT_EQ(run_headless(p), run_ending::program_stopped);

  EXPECT_EQ(read_row(p.page().pixels(), 1, 1, 0), full_row("You killed enough bugs!! you win!!"));
  EXPECT_EQ(read_row(p.page().pixels(), 2, 1, 0), full_row("THE END :)"));

  // The win came in the frame of the 125th kill, after its shot and before its polls.
  const std::vector<sound_event> kills = sounds_of(p, sound_call::play, "kill.ogg");
  ASSERT_GE(kills.size(), 125u);
  EXPECT_EQ(kills[124].frame, p.frames_presented());
  EXPECT_EQ(kills.back().frame, p.frames_presented());
  EXPECT_EQ(p.polls_per_frame().back(), 0);

  // The winning kill's sound plays on: the win screen stops only the six chewing sounds.
  EXPECT_EQ(calls_after_last(p, sound_call::play, "kill.ogg"), six_chews_stopped);
}
