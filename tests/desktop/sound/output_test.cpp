// Sound output through the real OpenAL Soft, writing what it mixes to a wave file instead of a
// sound card, so the tests hear exactly what a player would.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/sound/loader.h"
#include "platform/desktop/sound/output.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string assets = MOLDERHOLT_SOURCE_DIR "/assets/";

// The samples of a mono sound file as the output holds them.
std::vector<std::int16_t> samples_of(const std::string& file) { return load_sound_file(file).sound.value().samples; }

// The mixed output, one 16-bit sample per frame at 44,100 Hz, from the moment the device opened.
using mixed_output = std::vector<std::int16_t>;

// While the device is open the data chunk's size is not yet filled in: what the file holds then
// is what the mixer has written so far.
mixed_output read_wave_samples(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      const std::size_t written = bytes.size() - at - 8;
      mixed_output samples((size == 0 ? written : std::min<std::size_t>(size, written)) / 2);
      if (!samples.empty()) std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
      return samples;
    }
    at += 8 + size;
  }
  return {};
}

// True once `done` holds, asked every few milliseconds for up to 10 s.
template <typename condition>
bool holds_within_10_s(condition done) {
  for (const auto limit = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limit;
       std::this_thread::sleep_for(2ms))
    if (done()) return true;
  return false;
}

// OpenAL Soft reads its settings once, at its first call in the process, so every test of the
// suite shares one wave file, rewritten by each device that opens.
class sound_output_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char folder[] = "/tmp/molderholt-sound-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    work_folder = folder;
    std::ofstream(work_folder / "openal.conf") << "[general]\n"
                                                   "drivers = wave\n"
                                                   "channels = mono\n"
                                                   "sample-type = int16\n"
                                                   "frequency = 44100\n"
                                                   "dither = false\n"
                                                   "output-limiter = false\n"
                                                   "[wave]\n"
                                                   "file = "
                                                << (work_folder / "mixed.wav").string() << "\n";
    setenv("ALSOFT_CONF", (work_folder / "openal.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() { fs::remove_all(work_folder); }

  void SetUp() override { ASSERT_TRUE(output.open()); }

  // The mixer runs on a thread of the library's own, which a busy machine may hold back for
  // hundreds of milliseconds: a test that needs so much played waits for the mixer to write it,
  // reading the wave file as it grows (it trails the mixer by the writer's buffer, a few thousand
  // samples), and fails only when the mixer has not got there in 10 s.
  template <typename condition>
  bool mixed_until(condition done) {
    return holds_within_10_s([&] { return done(read_wave_samples(work_folder / "mixed.wav")); });
  }

  // Closes the device, which completes the wave file, and reads it.
  mixed_output close_and_read() {
    output.close();
    return read_wave_samples(work_folder / "mixed.wav");
  }

  static fs::path write_file(const std::string& name, const std::vector<char>& bytes) {
    const fs::path path = work_folder / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  static fs::path work_folder;
  sound_output output;
};

fs::path sound_output_test::work_folder;

std::size_t first_sound(const mixed_output& mixed) {
  const auto found = std::find_if(mixed.begin(), mixed.end(), [](std::int16_t sample) { return sample != 0; });
  return static_cast<std::size_t>(found - mixed.begin());
}

// How far from `at` the output follows `expected(i)` exactly.
template <typename expected_sample>
std::size_t matching_length(const mixed_output& mixed, std::size_t at, expected_sample expected) {
  std::size_t i = 0;
  while (at + i < mixed.size() && mixed[at + i] == expected(i)) ++i;
  return i;
}

bool silent_from(const mixed_output& mixed, std::size_t at) {
  return std::all_of(mixed.begin() + static_cast<std::ptrdiff_t>(std::min(at, mixed.size())), mixed.end(),
                     [](std::int16_t sample) { return sample == 0; });
}

}  // namespace

TEST_F(sound_output_test, a_one_shot_plays_once_and_is_freed_when_it_ends) {
  const std::vector<std::int16_t> burst = samples_of(assets + "test/noise_burst.ogg");
  output.play_sound_file(assets + "test/noise_burst.ogg");
  EXPECT_EQ(output.live_sounds(), 1u);
  EXPECT_TRUE(holds_within_10_s([&] {
    output.free_finished();
    return output.live_sounds() == 0;
  })) << "the one-shot was never freed";
  // A tenth of a second past its end, where a second playing would show.
  EXPECT_TRUE(mixed_until([&](const mixed_output& mixed) {
    const std::size_t start = first_sound(mixed);
    return start < mixed.size() && mixed.size() > start + burst.size() + 2 * 4410;
  }));

  const mixed_output mixed = close_and_read();
  const std::size_t start = first_sound(mixed);
  ASSERT_LT(start, mixed.size());
  EXPECT_EQ(matching_length(mixed, start, [&](std::size_t i) { return i < burst.size() ? burst[i] : 0; }),
            mixed.size() - start);
  EXPECT_GT(mixed.size(), start + burst.size() + 4410) << "the output ran on well past the sound";
}

TEST_F(sound_output_test, one_shots_in_quick_succession_overlap) {
  // A second of sound, and the second shot played as soon as the first is heard: the mixer has
  // then begun the first, so the two cannot start together, and the second comes in while the
  // first sounds however long a busy machine holds this thread.
  const std::vector<std::int16_t> burst = samples_of(assets + "test/noise_second.ogg");
  const auto sample = [&](std::ptrdiff_t i) { return i >= 0 && i < std::ssize(burst) ? int{burst[i]} : 0; };
  const auto first_alone = [&](std::size_t i) { return static_cast<std::int16_t>(sample(static_cast<std::ptrdiff_t>(i))); };
  output.play_sound_file(assets + "test/noise_second.ogg");
  ASSERT_TRUE(mixed_until([](const mixed_output& mixed) { return first_sound(mixed) < mixed.size(); }));
  output.play_sound_file(assets + "test/noise_second.ogg");
  EXPECT_EQ(output.live_sounds(), 2u);
  EXPECT_TRUE(mixed_until([&](const mixed_output& mixed) {
    const std::size_t start = first_sound(mixed);
    return mixed.size() > start + matching_length(mixed, start, first_alone) + burst.size() + 4410;
  }));

  const mixed_output mixed = close_and_read();
  const std::size_t start = first_sound(mixed);
  // The first alone until the second comes in, then the sum of both (clipped), then the second.
  const std::size_t second = matching_length(mixed, start, first_alone);
  ASSERT_GT(second, 0u);
  ASSERT_LT(second, burst.size()) << "the second shot must start while the first still sounds";
  const auto both = [&](std::size_t i) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    return static_cast<std::int16_t>(std::clamp(sample(at) + sample(at - static_cast<std::ptrdiff_t>(second)), -32768, 32767));
  };
  EXPECT_EQ(matching_length(mixed, start, both), mixed.size() - start);
}

TEST_F(sound_output_test, a_loop_repeats_until_stopped_and_restarts_from_its_beginning) {
  const std::vector<std::int16_t> burst = samples_of(assets + "test/noise_burst.ogg");
  const std::int32_t handle = output.open_sound(assets + "test/noise_burst.ogg");
  ASSERT_GT(handle, 0);
  const auto looped = [&](std::size_t i) { return burst[i % burst.size()]; };

  // Each call waits until the mixer has played two and a half rounds of the 100 ms burst since
  // the last change it shows.  A loop that did not restart would run on unbroken, leaving no
  // second run; one that did not stop would leave no silence.
  const auto rounds_past = [&](const mixed_output& mixed, std::size_t at) { return mixed.size() > at + 5 * burst.size() / 2; };
  output.loop_sound(handle);
  ASSERT_TRUE(mixed_until([&](const mixed_output& mixed) { return rounds_past(mixed, first_sound(mixed)); }));
  output.loop_sound(handle);
  ASSERT_TRUE(mixed_until([&](const mixed_output& mixed) {
    const std::size_t start = first_sound(mixed);
    return rounds_past(mixed, start + matching_length(mixed, start, looped));
  })) << "the loop did not restart";
  output.stop_sound(handle);
  output.stop_sound(handle);  // a sound that no longer plays is left alone
  EXPECT_TRUE(mixed_until([&](const mixed_output& mixed) {
    const std::size_t start = first_sound(mixed);
    const std::size_t restart = start + matching_length(mixed, start, looped);
    return mixed.size() > restart + matching_length(mixed, restart, looped) + 2 * 2205;
  })) << "the loop did not stop";

  const mixed_output mixed = close_and_read();
  const std::size_t start = first_sound(mixed);
  const std::size_t first_run = matching_length(mixed, start, looped);
  EXPECT_GT(first_run, 2 * burst.size());
  const std::size_t restart = start + first_run;
  const std::size_t second_run = matching_length(mixed, restart, looped);
  EXPECT_GT(second_run, 2 * burst.size());
  EXPECT_TRUE(silent_from(mixed, restart + second_run));
  EXPECT_GT(mixed.size(), restart + second_run + 2205) << "silence after the stop";
}

TEST_F(sound_output_test, a_sound_plays_at_its_pitch_and_length_whatever_its_rate_and_channels) {
  // A 441 Hz sine lasting 0.25 s: 100 output samples a cycle, 11,025 samples in all.  A stereo
  // sound handed over as mono would last twice as long, its frames' channels one after the other.
  for (const char* file : {"test/tone_22050.ogg", "test/tone_left.ogg"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(output.open());
    output.play_sound_file(assets + file);
    // Until the mixer has played it through, however slowly a busy machine runs it.
    holds_within_10_s([&] {
      output.free_finished();
      return output.live_sounds() == 0;
    });

    const mixed_output mixed = close_and_read();
    std::vector<std::size_t> rising_crossings;
    for (std::size_t i = 1; i < mixed.size(); ++i) {
      if (mixed[i - 1] < 0 && mixed[i] >= 0) rising_crossings.push_back(i);
    }
    ASSERT_GE(rising_crossings.size(), 100u);
    const double cycle = static_cast<double>(rising_crossings.back() - rising_crossings.front()) /
                         static_cast<double>(rising_crossings.size() - 1);
    EXPECT_NEAR(cycle, 100.0, 0.1);
    const std::size_t start = first_sound(mixed);
    std::size_t end = mixed.size();
    while (end > start && mixed[end - 1] == 0) --end;
    EXPECT_NEAR(static_cast<double>(end - start), 11025.0, 10.0);
  }
}

TEST_F(sound_output_test, files_that_cannot_be_used_give_handle_0_and_play_nothing) {
  std::vector<char> gun;
  {
    std::ifstream in(assets + "gun.ogg", std::ios::binary);
    gun.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<char> random_bytes(4096);
  std::srand(7);
  for (char& byte : random_bytes) byte = static_cast<char>(std::rand());
  const std::string unusable[] = {
      (work_folder / "missing.ogg").string(),
      write_file("empty.ogg", {}).string(),
      write_file("truncated.ogg", {gun.begin(), gun.begin() + std::ssize(gun) / 2}).string(),
      write_file("random.ogg", random_bytes).string(),
      assets + "test/wave_named.ogg",
  };
  for (const std::string& file : unusable) {
    EXPECT_EQ(output.open_sound(file), 0) << file;
    output.play_sound_file(file);
    EXPECT_EQ(output.live_sounds(), 0u) << file;
  }
  output.loop_sound(0);
  output.stop_sound(0);
  EXPECT_TRUE(silent_from(close_and_read(), 0));
}

TEST_F(sound_output_test, a_file_that_cannot_be_used_is_named_once_on_standard_error) {
  const std::string damaged = assets + "test/damaged_setup.ogg";
  const std::string missing = (work_folder / "missing.ogg").string();
  testing::internal::CaptureStderr();
  for (int shot = 0; shot < 3; ++shot) output.play_sound_file(damaged);
  EXPECT_EQ(output.open_sound(damaged), 0);
  output.play_sound_file(missing);
  output.play_sound_file(missing);
  output.play_sound_file(assets + "gun.ogg");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "molderholt: " + damaged + ": damaged; playing on without it\n" +
                                                        "molderholt: " + missing + ": missing; playing on without it\n");
}

TEST_F(sound_output_test, each_open_is_a_new_handle_and_unknown_handles_do_nothing) {
  std::vector<std::int32_t> handles;
  for (int slot = 1; slot <= 6; ++slot) handles.push_back(output.open_sound(assets + "chew.ogg"));
  EXPECT_EQ(handles, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(output.live_sounds(), 6u);
  for (const std::int32_t unknown : {0, -1, 7, INT32_MAX}) {
    output.stop_sound(unknown);
    output.loop_sound(unknown);
  }
  output.stop_sound(handles[0]);  // loaded but never played
  EXPECT_TRUE(silent_from(close_and_read(), 0));
}

TEST_F(sound_output_test, closing_frees_everything_and_quiets_every_later_call) {
  const std::int32_t handle = output.open_sound(assets + "chew.ogg");
  output.loop_sound(handle);
  output.play_sound_file(assets + "kill.ogg");
  output.close();
  EXPECT_EQ(output.live_sounds(), 0u);
  output.loop_sound(handle);
  output.play_sound_file(assets + "kill.ogg");
  EXPECT_EQ(output.open_sound(assets + "chew.ogg"), 0);
  output.free_finished();
  EXPECT_EQ(output.live_sounds(), 0u);
}

TEST_F(sound_output_test, thousands_of_one_shots_leave_nothing_behind) {
  // Ten milliseconds each, 2,000 in all, 200 at a time: the library gives 256 sources at most, so
  // one-shots not freed once they finished would stop the second round starting.  Each round
  // starts whole however slowly the mixer's thread runs, and is left to finish before the next.
  constexpr int rounds = 10;
  constexpr int shots_a_round = 200;
  for (int round = 0; round < rounds; ++round) {
    for (int shot = 0; shot < shots_a_round; ++shot) {
      output.play_sound_file(assets + "test/click.ogg");
      ASSERT_EQ(output.live_sounds(), static_cast<std::size_t>(shot + 1))
          << "round " << round << ": shot " << shot << " did not start";
    }
    ASSERT_TRUE(holds_within_10_s([&] {
      output.free_finished();
      return output.live_sounds() == 0;
    })) << "round " << round << " was not freed";
  }
}

TEST_F(sound_output_test, the_game_thread_plays_while_the_main_loop_thread_frees) {
  std::atomic<bool> playing{true};  // written by this thread, read by the main-loop thread
  std::thread main_loop([&] {
    while (playing.load()) {
      output.free_finished();
      std::this_thread::sleep_for(1ms);
    }
  });
  const std::int32_t chewing = output.open_sound(assets + "chew.ogg");
  for (int shot = 0; shot < 300; ++shot) {
    output.play_sound_file(assets + "test/click.ogg");
    if (shot % 50 == 0) output.loop_sound(chewing);
    if (shot % 50 == 25) output.stop_sound(chewing);
  }
  // However slowly the mixer plays the clicks out, the main-loop thread frees them all.
  holds_within_10_s([&] { return output.live_sounds() <= 1; });
  playing.store(false);
  main_loop.join();
  EXPECT_EQ(output.live_sounds(), 1u) << "only the chewing sound is left";
}

// Without the wave settings: a device that cannot be opened, in a process of its own, since the
// library reads its settings only once.
TEST(sound_output_without_device, says_so_once_and_every_call_does_nothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "none", 1);
        sound_output output;
        output.play_sound_file(assets + "gun.ogg");  // before opening too
        const bool opened = output.open();
        const std::int32_t handle = output.open_sound(assets + "chew.ogg");
        output.loop_sound(handle);
        output.stop_sound(handle);
        output.play_sound_file(assets + "gun.ogg");
        output.free_finished();
        output.close();
        std::exit(!opened && handle == 0 && output.live_sounds() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^molderholt: no audio device, playing without sound\n$");
}
