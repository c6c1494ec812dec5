// The main routine run whole: the title, its key wait, the start-up and the frame loop.
#include <gtest/gtest.h>

#include "tests/support/game_fixtures.h"
#include "tests/support/text_reader.h"

namespace {

constexpr pixel_area castle_area{90, 90, 160, 160};

// Where the player's ring stands on a page: the red pixels around the castle are exactly a ring.
bool shows_player_at(const page_pixels& page, int x, int y) {
  return pixels_of_colour(page, 4, castle_area) == player_ring(x, y);
}

}  // namespace

TEST(title, is_three_white_lines_on_black_in_the_first_presented_page) {
  headless_platform p;
  p.press_at(0, 0, 'q');
  play_frames(p, 1);

  EXPECT_TRUE(p.full_screen_asked);
  const page_pixels& title = p.frames()[0].pixels;
  EXPECT_EQ(read_row(title, 1, 15, 0), full_row("MOLDERHOLT"));
  EXPECT_EQ(read_row(title, 2, 15, 0), full_row("KILL 125 BUGS TO WIN"));
  EXPECT_EQ(read_row(title, 3, 15, 0), full_row("PRESS ANY KEY TO PLAY GAME"));
  EXPECT_EQ(pixels_of_colour(title, 0, {0, 24, screen_width - 1, screen_height - 1}).size(),
            std::size_t{screen_width} * (screen_height - 24));
  // The title stays through the whole first frame; the first picture of play comes at the second.
  EXPECT_EQ(pixel_at(p.frames()[1].pixels, screen_width - 1, screen_height - 1), 6);
}

TEST(title, waits_for_a_key_pressed_after_the_wait_began_before_anything_else) {
  headless_platform p;
  p.press_now({'j', 0x24});  // already in the buffer: not the key the wait is for
  EXPECT_EQ(run_headless(p), run_ending::stalled);
  EXPECT_EQ(p.key_waits, 1);
  EXPECT_EQ(p.frames_presented(), 0);
  EXPECT_TRUE(p.sounds.empty());
  EXPECT_EQ(p.read_key(), "j");
}

TEST(title, opens_six_chewing_sounds_after_the_key_one_handle_a_slot) {
  headless_platform p;
  p.press_at(0, 0, 'q');
  play_frames(p, 1);
  ASSERT_GE(p.sounds.size(), 6u);
  for (int slot = 0; slot < 6; ++slot) {
    const sound_event& opened = p.sounds[slot];
    EXPECT_EQ(opened.call, sound_call::open);
    EXPECT_EQ(opened.file, "chew.ogg");
    EXPECT_EQ(opened.handle, slot + 1);
    EXPECT_EQ(opened.frame, 0);
  }
}

TEST(title, a_missing_chew_ogg_gives_handles_of_0_and_the_same_play) {
  // A clock under which bugs spawn from frame 15 on, so the comparison covers spawning too.
  auto play = [](bool chew_missing, headless_platform& p) {
    if (chew_missing) p.missing_files.insert("chew.ogg");
    p.ms_per_frame = 10;
    p.press_at(0, 0, 'q');
    p.press_at(3, 0, 'j');
    play_frames(p, 40);
  };
  headless_platform with_sound;
  headless_platform without_sound;
  play(false, with_sound);
  play(true, without_sound);

  const std::vector<sound_event> opened = sounds_of(without_sound, sound_call::open, "chew.ogg");
  ASSERT_EQ(opened.size(), 6u);
  for (const sound_event& sound : opened) EXPECT_EQ(sound.handle, 0);
  ASSERT_EQ(with_sound.frames().size(), without_sound.frames().size());
  for (std::size_t f = 0; f < with_sound.frames().size(); ++f)
    EXPECT_EQ(with_sound.frames()[f].pixels, without_sound.frames()[f].pixels) << "frame " << f;
  // Every spawn stops its slot's chewing: with real handles the stops show that bugs came.
  EXPECT_FALSE(sounds_of(with_sound, sound_call::stop).empty()) << "no bug spawned: the clock no longer fits";
  auto plays = [](const headless_platform& p) {
    std::vector<std::pair<std::string, int>> files_and_frames;
    for (const sound_event& sound : sounds_of(p, sound_call::play)) files_and_frames.emplace_back(sound.file, sound.frame);
    return files_and_frames;
  };
  EXPECT_EQ(plays(with_sound), plays(without_sound));
}

TEST(title, the_key_that_ends_it_is_the_first_the_first_frame_reads) {
  {
    SCOPED_TRACE("j fires at once");
    headless_platform p;
    p.press_at(0, 0, 'j');
    play_frames(p, 2);
    const std::vector<sound_event> gun = sounds_of(p, sound_call::play, "gun.ogg");
    ASSERT_EQ(gun.size(), 1u);
    EXPECT_EQ(gun[0].frame, 1);
    // The shot's pixel is drawn from the next frame on, where it stood: the player's centre.
    EXPECT_EQ(pixel_at(p.frames()[2].pixels, 125, 125), 15);
    EXPECT_EQ(read_row(p.frames()[2].pixels, 1, 15, 6).substr(1, 9), "MMO: 300 ");  // ammo is never used up
  }
  {
    SCOPED_TRACE("w moves at once");
    headless_platform p;
    p.press_at(0, 0, 'w');
    play_frames(p, 2);
    EXPECT_TRUE(shows_player_at(p.frames()[1].pixels, 125, 125));
    EXPECT_TRUE(shows_player_at(p.frames()[2].pixels, 125, 124));
  }
}

TEST(title, a_key_pressed_before_the_wait_is_read_first_in_the_first_frame) {
  headless_platform p;
  p.press_now({'j', 0x24});
  p.press_at(0, 0, 'w');
  play_frames(p, 2);
  EXPECT_EQ(sounds_of(p, sound_call::play, "gun.ogg").size(), 1u);
  EXPECT_TRUE(shows_player_at(p.frames()[2].pixels, 125, 124));
  // Fired before the move: the shot started at (125, 125), below the moved ring's centre.
  EXPECT_EQ(pixel_at(p.frames()[2].pixels, 125, 125), 15);
}

TEST(frame_loop, polls_the_keyboard_exactly_7500_times_in_every_frame_whatever_it_reads) {
  // The keys each frame of play is given, one poll apart from the poll named.
  struct frame_keys {
    const char* name;
    int first_poll;
    std::string keys;
  };
  const std::vector<frame_keys> frames{
      {"the title's key", 0, ""},
      {"no key", 0, ""},
      {"a move", 0, "w"},
      {"twenty shots", 0, std::string(20, 'j')},
      {"four moves", 0, "dddd"},
      {"a move at the last poll", 7499, "a"},
      {"shots and moves from the 101st poll", 100, "jwxg"},
  };
  headless_platform p;
  p.press_at(0, 0, 'q');  // left in the buffer for the first frame's polls
  for (std::size_t i = 0; i < frames.size(); ++i)
    p.type_at(static_cast<int>(i) + 1, frames[i].first_poll, frames[i].keys);
  ASSERT_EQ(play_frames(p, static_cast<int>(frames.size())), run_ending::frame_limit);
  EXPECT_EQ(p.polls_per_frame()[0], 0);
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(p.polls_per_frame()[i + 1], 7500) << frames[i].name;
}
