// The SDL_mixer sound output with SDL's dummy audio driver, and without any device.
#include "game/audio/SoundClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/device/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

// The tests choose SDL's audio driver through the environment before they build a backend, then
// look at what it loads, decodes or logs. The log is kept off stderr and read from the capture
// instead.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    // The variable belongs to the whole process, so a driver chosen by one test would otherwise
    // stay for the next.
    unsetenv("SDL_AUDIODRIVER");
    platform::log::set_stderr(true);
  }
  platform::LogCapture captured;
};

TEST_F(MixerTest, WithoutADeviceTheGameIsSilentAfterOneWarning) {
  // Must come before the backend is built, which is when the driver is chosen. The 1 replaces a
  // value already set outside.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::SdlMixerBackend backend;
  EXPECT_FALSE(backend.active());
  platform::AudioClip clip{"Click", 0.1, std::string(ZR_SOURCE_DIR) + "/content/sounds/Click.ogg"};
  // With no device, each of these calls must pass quietly: the count below allows one warning for
  // the whole sequence.
  backend.start({1, &clip, "Button", false, false, 1.0f});
  backend.set_gain(1, 0.5f);
  backend.stop(1);
  backend.set_master_volume(0.0f);
  int warnings = 0;
  for (const auto& line : captured.lines()) warnings += line.level == platform::LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(captured.contains(platform::LogLevel::Warning, "plays silently"));
}

TEST_F(MixerTest, TheSoundFolderFillsTheBankAndMissingOrBrokenFilesFallBack) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto folder = std::filesystem::temp_directory_path() / "zr-mixer-test";
  // A run that ended at a failed ASSERT does not reach the clean-up at the end, so its folder may
  // still be here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(ZR_SOURCE_DIR) + "/content/sounds/Star.ogg", folder / "Star.ogg");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // folder is loaded. This file exists but cannot be decoded, while "Missing" has no file at all.
  std::ofstream(folder / "Broken.ogg") << "not a sound file";
  platform::SdlMixerBackend backend;
  if (!backend.active()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  platform::SoundBank bank;
  const int loaded = platform::load_sound_folder(backend, bank, folder, {"Star", "Broken", "Missing"});
  // Only Star counts as loaded, yet the bank answers for all three names: a clip with an empty
  // file path stands in for each of the other two.
  EXPECT_EQ(loaded, 1);
  const auto star = bank.find("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_GT(star->duration, 0.3);
  EXPECT_LT(star->duration, 2.0);
  EXPECT_FALSE(star->file.empty());
  for (const char* name : {"Broken", "Missing"}) {
    const auto fallback = bank.find(name);
    ASSERT_NE(fallback, nullptr) << name;
    EXPECT_TRUE(fallback->file.empty()) << name << " plays silent";
  }
  EXPECT_TRUE(captured.contains(platform::LogLevel::Warning, "Broken.ogg"));
  EXPECT_TRUE(captured.contains(platform::LogLevel::Warning, "\"Missing\""));
  // Playing, a replaced voice and a stop go through without trouble.
  backend.start({1, star.get(), "Star", false, false, 1.0f});
  backend.start({2, star.get(), "Star", true, false, 0.5f});
  backend.stop(1);
  backend.release(1);
  backend.stop(2);
  std::filesystem::remove_all(folder);
}

TEST_F(MixerTest, EveryCommittedSoundDecodes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SdlMixerBackend backend;
  if (!backend.active()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZR_SOURCE_DIR) + "/content/sounds")) {
    const auto seconds = backend.load(entry.path().string());
    ASSERT_TRUE(seconds) << entry.path();
    EXPECT_GT(*seconds, 0.04) << entry.path();
    if (entry.path().stem() == game::kIntroSoundtrack) {
      EXPECT_NEAR(*seconds, game::kIntroSoundtrackSeconds, 0.1) << "the soundtrack lasts as long as the video";
    }
    ++files;
  }
  // A lower bound, since the loop above would also pass on an empty folder.
  EXPECT_GE(files, 45);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::string(ZR_SOURCE_DIR) + "/content/sounds/" +
                                               std::string(game::kIntroSoundtrack) + ".ogg"))
      << "the intro video's soundtrack";
}

TEST_F(MixerTest, ClipsMeasuredFromTheirHeadersLastAsLongAsDecodedAndAreDecodedOneAtATime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SdlMixerBackend backend;
  if (!backend.active()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  std::map<std::string, double> measured;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZR_SOURCE_DIR) + "/content/sounds")) {
    // Measuring gives the length at once and leaves the decoding to decode_next().
    const auto seconds = backend.measure(entry.path().string());
    ASSERT_TRUE(seconds) << entry.path();
    measured[entry.path().string()] = *seconds;
  }
  // Each call decodes one clip and returns false when none is left, so the number of true results
  // must match the number of files measured.
  std::size_t decoded = 0;
  while (backend.decode_next()) ++decoded;
  EXPECT_EQ(decoded, measured.size()) << "each measured clip is decoded once";
  for (const auto& [file, seconds] : measured) {
    // Loading gives the decoded length, which may differ from the measured one by a hundredth of a
    // second at most.
    const auto decoded_seconds = backend.load(file);
    ASSERT_TRUE(decoded_seconds) << file;
    EXPECT_NEAR(*decoded_seconds, seconds, 0.01) << file;
  }
}

}  // namespace
