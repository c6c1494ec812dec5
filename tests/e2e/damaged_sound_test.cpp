// A player's damaged gun.ogg beside the program: every shot tries it afresh, the player is told
// once, and the program's memory stays where it was however often they fire; the message never
// lands in another of the program's files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/game_screens.h"
#include "tests/e2e/game_session.h"
#include "tests/support/own_children.h"
#include "tests/e2e/wave_file.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int shots = 200;
constexpr int shots_per_press = 20;    // one xdotool call stays well inside its time limit
constexpr long memory_slack_kib = 4096;

// Made by assets/test/make_test_sounds.sh: its setup header makes the decoder give up after
// setting aside a megabyte for a codebook.
const fs::path damaged_gun = fs::path(__FILE__).parent_path() / "../../assets/test/damaged_setup.ogg";

// The program in a folder of its own, with the game's chewing and kill sounds and the damaged shot.
fs::path program_beside(const fs::path& gun, const fs::path& folder) {
  const fs::path built = MOLDERHOLT_PROGRAM;
  fs::create_directories(folder);
  fs::copy_file(built, folder / "molderholt");
  for (const char* sound : {"chew.ogg", "kill.ogg"}) fs::copy_file(built.parent_path() / sound, folder / sound);
  fs::copy_file(gun, folder / "gun.ogg");
  return folder / "molderholt";
}

std::string presses(const std::string& key, int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key + " ";
  return keys;
}

TEST(damaged_sound, a_damaged_gun_sound_fired_200_times_is_named_once_and_leaves_the_memory_flat) {
  ASSERT_TRUE(fs::exists(damaged_gun)) << damaged_gun;
  const fs::path folder = fs::temp_directory_path() / ("molderholt-damaged-" + std::to_string(getpid()));
  session_options options;
  options.program = program_beside(damaged_gun, folder).string();
  {
    game_session game(options);
    ASSERT_TRUE(game.start_play()) << game.program_output();
    const std::optional<pid_t> program = own_child_named("molderholt");
    ASSERT_TRUE(program);

    game.press(presses("j", shots_per_press));  // the first shots settle the allocator
    std::this_thread::sleep_for(200ms);
    const std::optional<long> before = resident_kib(*program);
    for (int fired = shots_per_press; fired < shots; fired += shots_per_press) {
      game.press(presses(fired % 40 == 0 ? "j" : "g", shots_per_press));
    }
    std::this_thread::sleep_for(200ms);
    const std::optional<long> after = resident_kib(*program);
    ASSERT_TRUE(before && after);
    EXPECT_LT(*after - *before, memory_slack_kib) << *before << " KiB before, " << *after << " KiB after";
    // A bug passing over a status row hides it for a moment: look for a while.
    EXPECT_TRUE(game.wait_to_see(shows_play, 10s)) << "play went on";
    EXPECT_EQ(game.program_output(), "molderholt: gun.ogg: damaged; playing on without it\n");
  }
  fs::remove_all(folder);
}

// Started with standard input, output and error closed, the program must not hand their numbers
// to the files it opens: the message about the damaged shot would be written into one of them.
TEST(damaged_sound, with_the_standard_streams_closed_its_message_lands_in_none_of_the_programs_files) {
  ASSERT_TRUE(fs::exists(damaged_gun)) << damaged_gun;
  const fs::path folder = fs::temp_directory_path() / ("molderholt-closed-" + std::to_string(getpid()));
  session_options options;
  options.program = program_beside(damaged_gun, folder).string();
  options.streams = standard_streams::closed;
  {
    game_session game(options);
    ASSERT_TRUE(game.start_play());
    game.press("j g j");
    EXPECT_TRUE(game.wait_to_see(shows_play, 10s)) << "play went on";
    game.press("alt+F4");
    EXPECT_EQ(game.exit_status_within(5s), 0);
    EXPECT_TRUE(wave_file_is_complete(game.sound_file()));
    EXPECT_FALSE(game.heard().empty()) << "not a wave file of one float channel";
    std::ifstream wave(game.sound_file(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(wave), {}};
    EXPECT_EQ(bytes.find("molderholt"), std::string::npos) << "a message went into the sound";
  }
  fs::remove_all(folder);
}

}  // namespace
