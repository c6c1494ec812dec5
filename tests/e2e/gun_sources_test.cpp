// The gun must sound for as long as the player fires.  Every crack is a source of its own in the
// audio library, which gives only so many: a crack that is not freed once it has finished keeps
// its source for good, and once they are all held the gun goes silent.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int chewing_sources = 6;  // one looping sound loaded for each bug slot
// Room for this many sounds at once besides the chewing: far more than overlap when the shots
// come a quarter of a second apart, however a busy machine bunches the key presses.
constexpr int one_shot_room = 6;
constexpr int shots = 4 * one_shot_room;
constexpr auto between_shots = 250ms;

// Sound settings with the audio library's sources cut down to the game's needs, so that a few
// dozen shots show what a few hundred would.
fs::path settings_with_few_sources(const fs::path& folder) {
  const fs::path settings = folder / "alsoft.conf";
  std::string text;
  {
    std::ifstream in(settings);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string general = "[general]\n";
  text.insert(text.find(general) + general.size(),
              "sources = " + std::to_string(chewing_sources + one_shot_room) + "\n");
  std::ofstream(settings) << text;
  return settings;
}

TEST(gun_sources, the_gun_still_sounds_after_many_times_more_shots_than_the_audio_library_has_sources) {
  const fs::path folder = make_sound_folder();
  session_options options;
  options.environment = {{"ALSOFT_CONF", settings_with_few_sources(folder).string()}};
  {
    game_session game(options);
    ASSERT_TRUE(game.wait_to_see(shows_title, 10s)) << game.program_output();
    // "j" ends the title and fires at once: its crack is the first sound of the game.
    std::string presses;
    for (int shot = 0; shot < shots; ++shot) presses += shot % 2 == 0 ? "j " : "g ";
    game.press(presses, std::chrono::duration_cast<std::chrono::milliseconds>(between_shots));
    std::this_thread::sleep_for(500ms);
    game.press("alt+F4");
    ASSERT_EQ(game.exit_status_within(5s), 0) << game.program_output();
  }

  // Once the sources were all held, no more cracks would sound: count those heard.  Each is looked
  // for in half the time between shots, after the end of the one before, so that none counts
  // twice and shots that a busy machine ran together count as fewer, never more.
  const sound_wave heard = read_wave(folder / "sound.wav");
  fs::remove_all(folder);
  const sound_wave gun = decode_sound_file(MOLDERHOLT_PROGRAM, "gun.ogg");
  const std::optional<std::size_t> first = first_sound(heard);
  ASSERT_TRUE(first) << "nothing was heard";
  const std::size_t stretch = samples_in(std::chrono::duration<double>(between_shots).count() / 2);
  const auto cracks = lone_starts(heard, gun, *first, stretch).size();
  EXPECT_GT(cracks, one_shot_room) << "cracks heard of " << shots << " shots";
}

}  // namespace
