// The ALSA wave player on ALSA's "null" device, which runs the whole playing path without sound.
#include "common/alsa_wave_player.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "support/recording_wave_player.h"

// The build stops here if the recording player leaves a pure virtual function of its base without
// a body, although no test below creates one.
static_assert(!std::is_abstract_v<RecordingWavePlayer>);

namespace {

namespace fs = std::filesystem;

// Frames per second. It divides evenly by 2, 5 and 10, so the frame counts below are exact.
constexpr int kRate = 22050;

// Writes a sine tone of `frames` frames; returns false when libsndfile cannot.
bool WriteTone(const fs::path& path, int format, sf_count_t frames) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  // The caller gives only the container, WAV or AIFF; libsndfile needs a sample encoding joined to
  // it before it can open a file for writing.
  info.format = format | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  std::vector<short> samples(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The peak of 8000 stays well inside the range of a short, so the cast cannot overflow.
    samples[i] = static_cast<short>(8000 * std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i) / kRate));
  }
  // With one channel a frame is one sample, so a buffer of `frames` shorts is enough.
  const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
  sf_close(file);
  return ok;
}

class AlsaWavePlayerTest : public testing::Test {
 protected:
  // 22050 / 5 = 4410 frames against 11025 in the long file: the count alone tells which file was
  // played.
  static constexpr sf_count_t kShortFrames = kRate / 5;  // 200 ms
  static constexpr sf_count_t kLongFrames = kRate / 2;   // 500 ms

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("tumbrelvane_wave_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    ASSERT_TRUE(WriteTone(Path("short.wav"), SF_FORMAT_WAV, kShortFrames));
    ASSERT_TRUE(WriteTone(Path("long.wav"), SF_FORMAT_WAV, kLongFrames));
    ASSERT_TRUE(WriteTone(Path("tone.aiff"), SF_FORMAT_AIFF, kShortFrames));
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test opens it.
    std::ofstream(Path("text.wav")) << "not a sound\n";
  }
  // googletest calls this even after a failed assertion in SetUp, so a half-filled directory goes
  // too.
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // The click-sound sequence: type, file, "Open", play start, wait, "Play".
  static void OpenAndPlay(WavePlayer& player, const std::string& file, const std::string& type = "WaveAudio") {
    player.SetDeviceType(type);
    player.SetFileName(file);
    player.Command("Open");
    player.SetFrom(0);
    player.SetWait(true);
    player.Command("Play");
  }

  fs::path dir_;
};

TEST_F(AlsaWavePlayerTest, PlaysWholeFileEachTimeFromTheStart) {
  AlsaWavePlayer player("null");
  OpenAndPlay(player, Path("short.wav"));
  EXPECT_TRUE(player.IsOpen());
  EXPECT_EQ(player.LastPlayFrames(), static_cast<std::size_t>(kShortFrames));

  // Opened again with the same file: stays open and plays from the beginning once more.
  OpenAndPlay(player, Path("short.wav"));
  EXPECT_EQ(player.LastPlayFrames(), static_cast<std::size_t>(kShortFrames));

  // Without a play start the position is where the last play ended: at the end.
  player.Command("Play");
  // The count belongs to the latest "Play" alone: zero here, not the 4410 of the play before.
  EXPECT_EQ(player.LastPlayFrames(), 0u);

  // The play start is in milliseconds.
  player.SetFrom(100);
  player.Command("Play");
  // 100 ms is 2205 frames, which leaves 4410 - 2205 = 2205 to play.
  EXPECT_EQ(player.LastPlayFrames(), static_cast<std::size_t>(kShortFrames - kRate / 10));

  player.Command("Close");
  EXPECT_FALSE(player.IsOpen());
  player.Command("Play");
  // "Play" on a closed device must reset the count, or the 2205 of the last play would still
  // stand.
  EXPECT_EQ(player.LastPlayFrames(), 0u);
}

TEST_F(AlsaWavePlayerTest, OpenWithAnotherFileLoadsThatFile) {
  AlsaWavePlayer player("null");
  OpenAndPlay(player, Path("short.wav"));
  OpenAndPlay(player, Path("long.wav"));
  EXPECT_EQ(player.LastPlayFrames(), static_cast<std::size_t>(kLongFrames));
  player.Command("Close");

  // A file that cannot be loaded leaves the device closed.
  OpenAndPlay(player, Path("short.wav"));
  // The short file is still open at this point, so the failed "Open" has to give it up and not
  // keep it playable.
  OpenAndPlay(player, Path("missing.wav"));
  EXPECT_FALSE(player.IsOpen());
}

TEST_F(AlsaWavePlayerTest, FailuresAreSilentAndReturn) {
  const struct {
    const char* what;
    const char* device;
    const char* file;
    const char* type;
    // Opening depends on the type and the file only. An unknown sound device shows up at "Play",
    // so that case is open yet plays 0 frames.
    bool opens;
  } cases[] = {
      {"missing file", "null", "missing.wav", "WaveAudio", false},
      {"text file", "null", "text.wav", "WaveAudio", false},
      {"sound file that is not a wave", "null", "tone.aiff", "WaveAudio", false},
      {"other device type", "null", "short.wav", "CDAudio", false},
      {"no such device", "nosuchdevice", "short.wav", "WaveAudio", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // googletest allows one capture of a stream at a time, so each pass must fetch both streams
    // before the next begins.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
      // The inner block destroys the player before the output is read, so anything printed by its
      // constructor or destructor counts as well.
      AlsaWavePlayer player(c.device);
      OpenAndPlay(player, Path(c.file), c.type);
      EXPECT_EQ(player.IsOpen(), c.opens);
      EXPECT_EQ(player.LastPlayFrames(), 0u);
      player.Command("Close");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST_F(AlsaWavePlayerTest, CommandsWithoutOpenAreHarmless) {
  AlsaWavePlayer player("null");
  player.Command("Close");
  player.SetFrom(0);
  player.SetWait(true);
  player.Command("Play");
  player.Command("Close");
  EXPECT_FALSE(player.IsOpen());
  EXPECT_EQ(player.LastPlayFrames(), 0u);
}

}  // namespace
