// Loading sound files into output samples: reading, decoding, the conversion to 44,100 Hz, and
// the files that must be turned away, each with the reason the player is told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/sound/loader.h"
#include "tests/desktop/sound/ogg_page_checksums.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<std::uint8_t>;

const std::string assets = MOLDERHOLT_SOURCE_DIR "/assets/";

bytes file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const bytes& gun() {
  static const bytes file = file_bytes(assets + "gun.ogg");
  return file;
}
constexpr std::size_t gun_frames = 7938;

sound_samples loaded(const std::string& path) { return load_sound_file(path).sound.value(); }

// The samples of one channel.
std::vector<std::int16_t> channel(const sound_samples& sound, int which) {
  std::vector<std::int16_t> one;
  for (std::size_t i = static_cast<std::size_t>(which); i < sound.samples.size(); i += sound.channels) {
    one.push_back(sound.samples[i]);
  }
  return one;
}

double rms(const std::vector<std::int16_t>& samples) {
  double sum = 0.0;
  for (const std::int16_t sample : samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

int peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int highest = 0;
  for (std::size_t i = from; i < to; ++i) highest = std::max(highest, std::abs(int{samples[i]}));
  return highest;
}

// The identification header is the first packet of the first page: after the 27-byte page header
// and one segment length come the packet type, "vorbis", a 32-bit version, the channel count and
// the 32-bit sample rate.
constexpr std::size_t channels_at = 27 + 1 + 1 + 6 + 4;
constexpr std::size_t rate_at = channels_at + 1;

// The comment header starts the second page: after that page's 27-byte header and its segment
// lengths come the packet type and "vorbis", then the vendor text's length and text, then the
// number of comments.
std::size_t vendor_length_at(const bytes& file) {
  const std::size_t second_page = 27 + 1 + 30;
  return second_page + 27 + file[second_page + 26] + 7;
}

std::size_t last_page_at(const bytes& file) {
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  return text.rfind("OggS");
}

// The file with its pages' checksums set right again, so that the change gets past libogg.
bytes checked(bytes file) {
  set_ogg_page_checksums(file);
  return file;
}

bytes with_length(bytes file, std::size_t at, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return checked(std::move(file));
}

bytes random_bytes(std::size_t size, unsigned seed) {
  std::srand(seed);
  bytes noise(size);
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(std::rand());
  return noise;
}

// Made by assets/test/make_test_sounds.sh.
const std::string damaged_setup = assets + "test/damaged_setup.ogg";

}  // namespace

TEST(sound_loader, the_game_sounds_load_in_mono_at_the_output_rate) {
  // The chewing loop and the squish are stored at 22,050 Hz and come out twice as long.
  const struct {
    const char* file;
    std::size_t frames;
  } sounds[] = {{"chew.ogg", 2u * 13230u}, {"kill.ogg", 2u * 7717u}, {"gun.ogg", gun_frames}};
  for (const auto& [file, frames] : sounds) {
    const sound_samples sound = loaded(assets + file);
    EXPECT_EQ(sound.channels, 1) << file;
    EXPECT_EQ(sound.frames(), frames) << file;
  }
}

TEST(sound_loader, a_resampled_sound_keeps_its_level_and_its_tail) {
  // 5,512 samples of a sine at 22,050 Hz, at half of full scale (an RMS of 11,585), sounding to
  // the very end.
  const sound_samples tone = loaded(assets + "test/tone_22050.ogg");
  ASSERT_EQ(tone.samples.size(), 11024u);
  EXPECT_NEAR(rms(tone.samples), 11585, 300);
  // The resampler's delay would leave the last samples silent if the sound were not flushed out.
  EXPECT_GT(peak(tone.samples, tone.samples.size() - 8, tone.samples.size()), 12000);
}

TEST(sound_loader, a_stereo_sound_stays_stereo_with_each_channel_at_full_volume) {
  // A sine on the left at -3 dB (an RMS of 16,403), the right silent.
  const sound_samples tone = loaded(assets + "test/tone_left.ogg");
  ASSERT_EQ(tone.channels, 2);
  ASSERT_EQ(tone.frames(), 11025u);
  EXPECT_NEAR(rms(channel(tone, 0)), 16403, 250);
  EXPECT_LT(rms(channel(tone, 1)), 50);
}

TEST(sound_loader, what_the_decoder_plays_is_played) {
  bytes trailing_byte = gun();
  trailing_byte.push_back(0);
  bytes trailer = gun();
  trailer.insert(trailer.end(), 128, 0x5A);
  bytes no_end_mark = gun();
  no_end_mark[last_page_at(no_end_mark) + 5] &= ~0x04;
  const bytes cut(gun().begin(), gun().end() - 200);

  const struct {
    const char* what;
    bytes file;
    std::size_t frames;
  } playable[] = {
      {"a byte after the last page", trailing_byte, gun_frames},
      {"128 bytes after the last page", trailer, gun_frames},
      // Only the end mark tells the decoder to drop the padding of the last block.
      {"no end-of-stream mark on the last page", checked(no_end_mark), 8896},
      {"the last 200 bytes cut off: the frames before the cut", cut, 5824},
      {"96,000 Hz", with_length(gun(), rate_at, 96000), 3647},
      {"265 Hz: a little under 30 s", with_length(gun(), rate_at, 265), 1321003},
      {"6,000 Hz, as sox makes it", file_bytes(assets + "test/tone_6000.ogg"), 11025},
      {"exactly 30 s at 8,000 Hz", file_bytes(assets + "test/quiet_30s.ogg"), 30u * 44100u},
  };
  for (const auto& [what, file, frames] : playable) {
    const sound_load load = load_sound_bytes(file);
    ASSERT_TRUE(load.sound) << what << ": " << describe(load.problem);
    EXPECT_EQ(load.sound->frames(), frames) << what;
  }
}

TEST(sound_loader, files_that_cannot_be_played_are_refused_with_the_reason) {
  bytes no_channels = gun();
  no_channels[channels_at] = 0;
  bytes behind_a_page_mark = random_bytes(4096, 1);
  std::copy_n("OggS", 4, behind_a_page_mark.begin());
  bytes wrong_checksum = gun();
  wrong_checksum[rate_at] ^= 1;

  const struct {
    const char* what;
    bytes file;
    sound_problem problem;
  } refused[] = {
      {"empty", {}, sound_problem::not_ogg_vorbis},
      {"a wave file", file_bytes(assets + "test/wave_named.ogg"), sound_problem::not_ogg_vorbis},
      {"random bytes", random_bytes(4096, 1), sound_problem::not_ogg_vorbis},
      {"random bytes behind a page mark", behind_a_page_mark, sound_problem::damaged},
      {"the headers cut short", bytes(gun().begin(), gun().begin() + 1000), sound_problem::damaged},
      {"a header page with a wrong checksum", wrong_checksum, sound_problem::damaged},
      {"no channels", checked(no_channels), sound_problem::damaged},
      {"a setup header the decoder gives up on", file_bytes(damaged_setup), sound_problem::damaged},
      {"264 Hz: a little over 30 s", with_length(gun(), rate_at, 264), sound_problem::too_long},
      {"30.1 s at 8,000 Hz", file_bytes(assets + "test/quiet_30s_and_more.ogg"), sound_problem::too_long},
      {"1 Hz: over two hours", with_length(gun(), rate_at, 1), sound_problem::too_long},
      {"4 GHz: not one frame at the output rate", with_length(gun(), rate_at, 4000000000u), sound_problem::damaged},
  };
  for (const auto& [what, file, problem] : refused) {
    const sound_load load = load_sound_bytes(file);
    EXPECT_FALSE(load.sound) << what;
    EXPECT_EQ(describe(load.problem), describe(problem)) << what;
  }
}

TEST(sound_loader, every_cut_of_a_file_plays_its_frames_before_the_cut_or_is_refused) {
  for (std::size_t length = 0; length < gun().size(); length += 17) {
    const sound_load load = load_sound_bytes(bytes(gun().begin(), gun().begin() + length));
    if (load.sound) {
      ASSERT_LE(load.sound->frames(), gun_frames) << "cut after " << length;
    } else {
      ASSERT_NE(load.problem, sound_problem::none) << "cut after " << length;
    }
  }
}

TEST(sound_loader, comment_headers_whose_lengths_run_past_their_end_are_refused) {
  // Before the decoder sees them: it would write before its buffer or overrun its comment table.
  const std::size_t vendor_at = vendor_length_at(gun());
  const std::uint32_t vendor_length = gun()[vendor_at] | gun()[vendor_at + 1] << 8;
  const std::size_t comments_at = vendor_at + 4 + vendor_length;
  ASSERT_EQ(with_length(gun(), vendor_at, vendor_length), gun());
  ASSERT_EQ(with_length(gun(), comments_at, 1), gun()) << "sox writes one comment";
  ASSERT_EQ(with_length(gun(), comments_at + 4, 24), gun()) << "\"Comment=Processed by SoX\"";

  const struct {
    const char* damage;
    std::size_t at;
    std::uint32_t length;
  } damaged[] = {
      {"a vendor text of 4 GB", vendor_at, 0xFFFFFFFFu},
      {"a vendor text running into the setup header", vendor_at, vendor_length + 8},
      {"half a billion comments", comments_at, 0x20000001u},
      {"two comments where one fits", comments_at, 2},
      {"a comment of 2 GB", comments_at + 4, 0x7FFFFFFFu},
      {"a comment running past the header", comments_at + 4, 24 + 2},
  };
  for (const auto& [damage, at, length] : damaged) {
    EXPECT_EQ(load_sound_bytes(with_length(gun(), at, length)).problem, sound_problem::damaged) << damage;
  }
  EXPECT_TRUE(load_sound_bytes(with_length(gun(), comments_at + 4, 24 - 2)).sound) << "a shorter comment fits";
}

// Files on disk: what lies where a sound should be is judged by the descriptor, before reading.
class sound_files : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/molderholt-sound-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string sparse_file(const std::string& name, std::uint64_t size) {
    const std::string path = (folder_ / name).string();
    std::ofstream{path};
    EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    return path;
  }

  fs::path folder_;
};

TEST_F(sound_files, what_is_not_a_readable_regular_file_of_at_most_4_mib_is_refused_unread) {
  const std::string fifo = (folder_ / "fifo.ogg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string path;
    sound_problem problem;
  } refused[] = {
      {"missing", (folder_ / "missing.ogg").string(), sound_problem::missing},
      {"no name", "", sound_problem::missing},
      {"below a file", assets + "gun.ogg/gun.ogg", sound_problem::missing},
      {"a folder", assets, sound_problem::not_a_regular_file},
      {"a FIFO no one writes to", fifo, sound_problem::not_a_regular_file},
      {"a device", "/dev/zero", sound_problem::not_a_regular_file},
      {"4 MiB and a byte", sparse_file("large.ogg", 4 * 1024 * 1024 + 1), sound_problem::too_large},
      {"a terabyte", sparse_file("huge.ogg", std::uint64_t{1} << 40), sound_problem::too_large},
      {"4 MiB of zeros: read, and not a sound", sparse_file("zeros.ogg", 4 * 1024 * 1024), sound_problem::not_ogg_vorbis},
  };
  for (const auto& [what, path, problem] : refused) {
    const sound_load load = load_sound_file(path);
    EXPECT_FALSE(load.sound) << what;
    EXPECT_EQ(describe(load.problem), describe(problem)) << what;
  }
}

TEST_F(sound_files, a_sound_file_reached_through_a_link_plays) {
  const fs::path link = folder_ / "gun.ogg";
  fs::create_symlink(assets + "gun.ogg", link);
  EXPECT_EQ(loaded(link.string()).frames(), gun_frames);
}

// LeakSanitizer sees this in the sanitizer build; elsewhere the allocator's own count does.
TEST(sound_loader, a_setup_header_the_decoder_gives_up_on_leaves_nothing_behind) {
  const auto in_use = [] {
    const struct mallinfo2 counts = mallinfo2();
    return counts.uordblks + counts.hblkhd;
  };
  ASSERT_EQ(load_sound_file(damaged_setup).problem, sound_problem::damaged);
  const std::size_t before = in_use();
  for (int shot = 0; shot < 20; ++shot) load_sound_file(damaged_setup);
  EXPECT_LT(in_use(), before + 256 * 1024) << "each load of it once kept a megabyte";
}
