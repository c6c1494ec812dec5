// Loading sound files into output samples: decoding, the conversion to 44,100 Hz, and the files
// that must be turned away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/sound_loader.h"

namespace {

const std::string assets = MOLDERHOLT_SOURCE_DIR "/assets/";

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double rms(const sound_samples& samples) {
  double sum = 0.0;
  for (const std::int16_t sample : samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

int peak(const sound_samples& samples, std::size_t from, std::size_t to) {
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
std::size_t vendor_length_at(const std::vector<std::uint8_t>& file) {
  const std::size_t second_page = 27 + 1 + 30;
  return second_page + 27 + file[second_page + 26] + 7;
}

std::vector<std::uint8_t> with_length(std::vector<std::uint8_t> file, std::size_t at, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

}  // namespace

TEST(sound_loader, the_game_sounds_load_at_the_output_rate) {
  // The chewing loop and the squish are stored at 22,050 Hz and come out twice as long.
  EXPECT_EQ(load_sound_file(assets + "chew.ogg").value().size(), 2u * 13230u);
  EXPECT_EQ(load_sound_file(assets + "kill.ogg").value().size(), 2u * 7717u);
  EXPECT_EQ(load_sound_file(assets + "gun.ogg").value().size(), 7938u);
}

TEST(sound_loader, a_resampled_sound_keeps_its_level_and_its_tail) {
  // 5,512 samples of a sine at 22,050 Hz, at half of full scale (an RMS of 11,585), sounding to
  // the very end.
  const sound_samples tone = load_sound_file(assets + "test/tone_22050.ogg").value();
  ASSERT_EQ(tone.size(), 11024u);
  EXPECT_NEAR(rms(tone), 11585, 300);
  // The resampler's delay would leave the last samples silent if the sound were not flushed out.
  EXPECT_GT(peak(tone, tone.size() - 8, tone.size()), 12000);
}

TEST(sound_loader, a_stereo_sound_plays_as_the_average_of_its_channels) {
  // A sine on the left at -3 dB (an RMS of 16,403), the right silent.
  const sound_samples tone = load_sound_file(assets + "test/tone_left.ogg").value();
  ASSERT_EQ(tone.size(), 11025u);
  EXPECT_NEAR(rms(tone), 16403 / 2, 250);
}

TEST(sound_loader, files_that_are_not_whole_sane_vorbis_streams_are_refused) {
  const std::vector<std::uint8_t> gun = file_bytes(assets + "gun.ogg");
  ASSERT_TRUE(load_sound_bytes(gun));
  ASSERT_EQ(gun[channels_at], 1);
  ASSERT_EQ(with_length(gun, rate_at, 44100), gun);

  EXPECT_FALSE(load_sound_bytes({})) << "empty";
  EXPECT_FALSE(load_sound_bytes(file_bytes(assets + "test/wave_named.ogg"))) << "a wave file";
  for (std::size_t length = 1; length < gun.size(); ++length) {
    const std::vector<std::uint8_t> cut(gun.begin(), gun.begin() + length);
    ASSERT_FALSE(load_sound_bytes(cut)) << "cut after " << length << " of " << gun.size() << " bytes";
  }
  std::vector<std::uint8_t> trailing_garbage = gun;
  trailing_garbage.push_back(0);
  EXPECT_FALSE(load_sound_bytes(trailing_garbage)) << "a byte after the last page";
  for (const std::uint32_t absurd_rate : {0u, 1u, 7999u, 192001u, 4000000000u}) {
    EXPECT_FALSE(load_sound_bytes(with_length(gun, rate_at, absurd_rate))) << "rate " << absurd_rate;
  }
  std::vector<std::uint8_t> no_channels = gun;
  no_channels[channels_at] = 0;
  EXPECT_FALSE(load_sound_bytes(no_channels)) << "no channels";

  std::srand(1);
  std::vector<std::uint8_t> noise(4096);
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(std::rand());
  EXPECT_FALSE(load_sound_bytes(noise)) << "random bytes";
  std::copy_n("OggS", 4, noise.begin());
  EXPECT_FALSE(load_sound_bytes(noise)) << "random bytes behind a page mark";
}

TEST(sound_loader, missing_files_and_folders_are_refused) {
  EXPECT_FALSE(load_sound_file(assets + "no_such_sound.ogg"));
  EXPECT_FALSE(load_sound_file(assets));
  EXPECT_FALSE(load_sound_file(""));
}

TEST(sound_loader, comment_headers_whose_lengths_run_past_their_end_are_refused) {
  // Before the decoder sees them: it would overrun its comment table or free stray pointers.
  const std::vector<std::uint8_t> gun = file_bytes(assets + "gun.ogg");
  const std::size_t vendor_at = vendor_length_at(gun);
  const std::uint32_t vendor_length = gun[vendor_at] | gun[vendor_at + 1] << 8;
  const std::size_t comments_at = vendor_at + 4 + vendor_length;
  ASSERT_EQ(with_length(gun, vendor_at, vendor_length), gun);
  ASSERT_EQ(with_length(gun, comments_at, 1), gun) << "sox writes one comment";
  ASSERT_EQ(with_length(gun, comments_at + 4, 24), gun) << "\"Comment=Processed by SoX\"";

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
    EXPECT_FALSE(load_sound_bytes(with_length(gun, at, length))) << damage;
  }
}
