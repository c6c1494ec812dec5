// The test bench itself: scripted keys, the virtual clock, recorded sound, kept frames, run ends.
#include <gtest/gtest.h>

#include "tests/support/game_fixtures.h"

namespace {

// Polls until a key comes out; the number of polls made before it.
int polls_before_key(headless_platform& p, std::string& key) {
  // Polls at most 100 times and returns -1 if none of them yields a key; otherwise the count of
  // empty polls before the key, so a key scripted at poll 5 returns 5 after six reads.
  for (int polls = 0; polls < 100; ++polls) {
    key = p.read_key();
    if (!key.empty()) return polls;
  }
  return -1;
}

}  // namespace

TEST(headless_platform, delivers_a_scripted_key_at_its_frame_and_poll) {
  headless_platform p;
  p.press_at(1, 5, 'a');
  p.press_at(1, 5, 'b');  // same moment: after the first, in script order
  p.press_at(2, 0, {0, 0x48});
  std::string key;
  // All 100 polls of frame 0 come back empty, because a key scripted for frame 1 only arrives once
  // a present has moved the bench into frame 1.
  EXPECT_EQ(polls_before_key(p, key), -1) << "frame 0 polls must not see frame 1's keys";
  p.present_frame();
  EXPECT_EQ(polls_before_key(p, key), 5);
  EXPECT_EQ(key, "a");
  EXPECT_EQ(p.read_key(), "b");
  p.present_frame();
  EXPECT_EQ(p.read_key(), std::string({'\0', '\x48'}));  // a key without a character
  // Frame 0 counts the helper's 100 empty polls; frame 1 counts six reads up to and including "a"
  // plus one for "b", making 7; frame 2 counts a single read.
  EXPECT_EQ(p.polls_per_frame(), (std::vector<int>{100, 7, 1}));
}

TEST(headless_platform, wait_for_key_takes_the_next_scripted_key_and_leaves_it_waiting) {
  headless_platform p;
  p.press_now({'z', 0});
  p.press_at(7, 300, 'k');
  // The key waited for is the one at the script's next frame and poll, 'k' here; the wait returns
  // while "z" and 'k' both stay buffered for later reads.
  p.wait_for_key();
  EXPECT_EQ(p.key_waits, 1);
  EXPECT_EQ(p.read_key(), "z");
  EXPECT_EQ(p.read_key(), "k");
  // With no scripted key left, a wait could never end, so the bench throws game_thread_end and
  // records the run as stalled.
  EXPECT_THROW(p.wait_for_key(), game_thread_end);
  EXPECT_EQ(p.ending, run_ending::stalled);
}

TEST(headless_platform, keeps_a_copy_of_the_page_at_every_present_and_moves_the_clock) {
  headless_platform p;
  p.ms_per_frame = 20;
  p.set_elapsed_ms(1000);
  std::vector<int> presented;
  p.on_present = [&](headless_platform&, int frames) { presented.push_back(frames); };
  p.plot_point(3, 4, 9);
  p.present_frame();
  p.plot_point(5, 6, 9);
  p.advance_ms(7);
  p.present_frame();
  // Starting at 1000 ms, each of the two presents adds 20 ms and the advance adds 7: 1000 + 20 + 7
  // + 20 = 1047.
  EXPECT_EQ(p.elapsed_ms(), 1047u);
  EXPECT_EQ(presented, (std::vector<int>{1, 2}));
  ASSERT_EQ(p.frames().size(), 2u);
  EXPECT_EQ(pixel_at(p.frames()[0].pixels, 3, 4), 9);
  // The first copy lacks the point plotted after it, so each present keeps its own snapshot of the
  // page.
  EXPECT_EQ(pixel_at(p.frames()[0].pixels, 5, 6), 0);
  EXPECT_EQ(pixel_at(p.frames()[1].pixels, 5, 6), 9);
  EXPECT_EQ(p.last_frame(), p.frames()[1].pixels);
}

TEST(headless_platform, records_sounds_with_handles_from_1_and_0_for_a_missing_file) {
  headless_platform p;
  p.missing_files.insert("gone.ogg");
  // Handles count up from 1 for each successful open; a missing file gets 0 without using up a
  // number, so the next open gets 2.
  EXPECT_EQ(p.open_sound("chew.ogg"), 1);
  EXPECT_EQ(p.open_sound("gone.ogg"), 0);
  EXPECT_EQ(p.open_sound("chew.ogg"), 2);
  p.loop_sound(2);
  p.loop_sound(0);  // does nothing
  p.stop_sound(2);
  p.play_sound_file("gun.ogg");
  p.play_sound_file("gone.ogg");
  // Seven events: three opens, the loop and stop of handle 2 and two plays; looping handle 0
  // records nothing, so the stop is event 4.
  ASSERT_EQ(p.sounds.size(), 7u);
  EXPECT_EQ(p.sounds[3].call, sound_call::loop);
  EXPECT_EQ(p.sounds[3].handle, 2);
  EXPECT_EQ(p.sounds[4].call, sound_call::stop);
  EXPECT_EQ(p.sounds[5].handle, 1);
  EXPECT_EQ(p.sounds[6].handle, 0);
}

TEST(headless_platform, ends_runs_by_returning_to_the_test) {
  {
    SCOPED_TRACE("the frame limit");
    headless_platform p;
    p.end_after_frames(2);
    p.check_events();
    p.present_frame();
    p.check_events();
    p.present_frame();
    // The limit of two frames is reached after two presents, so the third check of events throws.
    EXPECT_THROW(p.check_events(), game_thread_end);
    EXPECT_EQ(p.ending, run_ending::frame_limit);
  }
  {
    SCOPED_TRACE("stop_program");
    headless_platform p;
    EXPECT_THROW(p.stop_program(), game_thread_end);
    EXPECT_EQ(p.ending, run_ending::program_stopped);
  }
  {
    SCOPED_TRACE("the whole game");
    headless_platform p;
    p.press_at(0, 0, 'q');
    EXPECT_EQ(play_frames(p, 2), run_ending::frame_limit);
    // The title page counts as a presented frame, so two frames of play make three presents.
    EXPECT_EQ(p.frames_presented(), 3);
  }
}
