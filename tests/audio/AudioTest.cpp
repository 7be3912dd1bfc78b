// Sound sources, master volume and the recording backend: what played, in what order, when.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Lines = std::vector<std::string>;

// The members are built in the order they are declared, because the host, the backend and the
// audio system each take the world or its clock. They go in the reverse order. TearDown clears the
// world first, so the sources are destroyed while the audio system and the backend they report to
// still exist.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::set_stderr(false);
    // The lengths matter to the tests: the 0.5 s of MoveDore1 is what the timing checks count out
    // in frames.
    audio.bank().add_placeholder("MoveDore1", 0.5);
    audio.bank().add_placeholder("Click", 0.1);
    audio.bank().add_placeholder("level1", 30.0);
    audio.bank().add("Swing", 0.3, "sounds/swing.ogg");
  }
  void TearDown() override {
    world.clear();
    log::set_stderr(true);
  }
  // The object's name becomes the second word of each recorded line, as in "play Dore MoveDore1",
  // so give each source in a test its own name.
  AudioSource& source(const std::string& name) { return world.create(name).add_component<AudioSource>(); }

  LogCapture captured;
  World world;
  HeadlessHost host{world};
  RecordingBackend recording{world.clock()};
  AudioSystem audio{world, recording};
};

TEST_F(AudioTest, PlayOneShotStopLoopMuteAndMasterAreRecordedInOrder) {
  AudioSource& dore = source("Dore");
  AudioSource& music = source("BGM");
  ASSERT_TRUE(dore.set_clip("MoveDore1"));
  ASSERT_TRUE(music.set_clip("level1"));

  dore.play();
  // The one-shot is a second voice beside the clip. The next play() cuts only the clip's voice,
  // which is why Swing still gets gain lines later on.
  ASSERT_TRUE(dore.play_one_shot("Swing"));
  EXPECT_TRUE(dore.is_playing()) << "a one-shot plays over the clip without cutting it";
  dore.play();  // from the start again: the old voice is cut first
  music.set_loop(true);
  music.play();
  // Muting is recorded as a gain of 0 for each voice the source has running, here the clip and the
  // one-shot, and nothing is stopped.
  dore.set_mute(true);
  audio.set_master_volume(0.0f);
  audio.set_master_volume(0.0f);  // unchanged: not passed on
  // Source gain and master volume are separate: unmuting records gains of 1 even though the master
  // is still 0 at this point.
  dore.set_mute(false);
  // Unlike a repeated play(), stop() ends the one-shot along with the clip, so two stop lines
  // follow.
  dore.stop();
  audio.set_master_volume(1.0f);

  EXPECT_EQ(recording.lines(), (Lines{
                                   "play Dore MoveDore1",
                                   "once Dore Swing",
                                   "stop Dore MoveDore1",
                                   "play Dore MoveDore1",
                                   "loop BGM level1",
                                   "gain Dore MoveDore1 0",
                                   "gain Dore Swing 0",
                                   "master 0",
                                   "gain Dore MoveDore1 1",
                                   "gain Dore Swing 1",
                                   "stop Dore MoveDore1",
                                   "stop Dore Swing",
                                   "master 1",
                               }));
  EXPECT_FALSE(dore.is_playing());
  EXPECT_TRUE(music.is_playing());
}

TEST_F(AudioTest, EventsCarryGameAndRealTimeAndSoundsRunOnWhilePaused) {
  AudioSource& dore = source("Dore");
  dore.set_clip("MoveDore1");
  host.run_frames(30);
  // The first 30 frames add 0.5 s to both clocks. With the time scale at 0 the next 30 add only
  // real time, so the event is stamped 0.5 game and 1.0 real.
  world.clock().set_time_scale(0.0f);
  host.run_frames(30);
  dore.play();
  ASSERT_EQ(recording.events().size(), 1u);
  EXPECT_NEAR(recording.events()[0].game_time, 0.5, 1e-9);
  EXPECT_NEAR(recording.events()[0].real_time, 1.0, 1e-9);

  // Sound runs in real time: with the game paused the 0.5 s clip still ends after 0.5 s.
  host.run_frames(29);
  // 29 frames are about 0.483 s, just short of the clip's 0.5 s; the 30th frame reaches the end
  // and the voice is released.
  EXPECT_TRUE(dore.is_playing());
  host.run_frames(1);
  EXPECT_FALSE(dore.is_playing());
  EXPECT_EQ(audio.playing_voices(), 0u);
  dore.stop();
  EXPECT_EQ(recording.lines().size(), 1u) << "stopping a clip that has ended records nothing";
}

TEST_F(AudioTest, VolumeScalesEveryVoiceAndMuteKeepsThemRunning) {
  AudioSource& panel = source("Panel");
  panel.set_volume(0.5f);
  // The recorded value is source volume times one-shot scale: 0.5 * 0.5 = 0.25. Raising the volume
  // later reaches the voice already running, and its own scale is kept: 1 * 0.5 = 0.5.
  panel.play_one_shot("Swing", 0.5f);
  ASSERT_EQ(recording.events().size(), 1u);
  EXPECT_FLOAT_EQ(recording.events()[0].value, 0.25f);
  panel.set_volume(2.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(panel.volume(), 1.0f);
  EXPECT_FLOAT_EQ(recording.events().back().value, 0.5f);
  panel.set_mute(true);
  EXPECT_EQ(audio.playing_voices(), 1u) << "a muted voice still runs, unheard";
}

TEST_F(AudioTest, OnlyOneClipPerSourceAndANewPlayCutsTheOldOne) {
  AudioSource& dore = source("Dore");
  dore.set_clip("MoveDore1");
  dore.play();
  dore.set_clip("Click");
  EXPECT_TRUE(dore.is_playing()) << "changing the clip does not stop the one that plays";
  // The stop line names the clip that was sounding, MoveDore1, not the Click that has since been
  // set.
  dore.play();
  dore.clear_clip();
  dore.play();  // no clip: the source goes quiet
  EXPECT_EQ(recording.lines(),
            (Lines{"play Dore MoveDore1", "stop Dore MoveDore1", "play Dore Click", "stop Dore Click"}));
  EXPECT_FALSE(dore.is_playing());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItsSounds) {
  AudioSource& a = source("A");
  AudioSource& b = source("B");
  a.set_clip("level1");
  b.set_clip("level1");
  a.play();
  b.play();
  a.object().set_active(false);
  // The destroyed object's voice is checked only after a frame has run, by which time its stop has
  // been recorded.
  world.destroy(b.object());
  host.run_frames(1);
  EXPECT_EQ(recording.lines(), (Lines{"play A level1", "play B level1", "stop A level1", "stop B level1"}));

  a.object().set_active(true);
  a.set_enabled(false);
  a.play();
  // Still four lines: reactivating the object did not resume its clip, and play() on the disabled
  // component logs a warning instead of recording anything.
  EXPECT_EQ(recording.lines().size(), 4u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "audio source \"A\" is disabled or inactive; level1 not played"));
}

TEST_F(AudioTest, UnknownClipsAndBadBankEntriesAreReportedAndPlayNothing) {
  AudioSource& dore = source("Dore");
  EXPECT_FALSE(dore.set_clip("dindinDore"));
  EXPECT_EQ(dore.clip(), nullptr);
  EXPECT_FALSE(dore.play_one_shot("Nope"));
  // The failed set_clip left the source without a clip, so this play() has nothing to start and
  // adds no error of its own.
  dore.play();
  EXPECT_TRUE(recording.events().empty());
  EXPECT_TRUE(captured.contains(LogLevel::Error, "no clip \"dindinDore\" in the sound bank"));

  EXPECT_EQ(audio.bank().add("", 1.0), nullptr);
  EXPECT_EQ(audio.bank().add("Broken", -1.0), nullptr);
  EXPECT_EQ(audio.bank().add("Endless", std::numeric_limits<double>::infinity()), nullptr);
  EXPECT_EQ(audio.bank().find("Broken"), nullptr);
  // The five errors are the failed set_clip, the failed one-shot and the three refused bank
  // entries. Looking up "Broken" with find() returns null without logging.
  EXPECT_EQ(captured.count(LogLevel::Error), 5u);
}

TEST_F(AudioTest, ReplacingABankClipKeepsPlayingSourcesSafe) {
  AudioSource& dore = source("Dore");
  dore.set_clip("MoveDore1");
  dore.play();
  audio.bank().add("MoveDore1", 2.0, "sounds/new.ogg");
  EXPECT_EQ(dore.clip()->duration, 0.5) << "the source keeps the clip it was given";
  // The voice ends on the old 0.5 s length although the bank's entry now lasts 2.0 s. Only a new
  // set_clip looks the name up again and picks up the replacement.
  host.run_seconds(0.5);
  EXPECT_FALSE(dore.is_playing());
  dore.set_clip("MoveDore1");
  EXPECT_EQ(dore.clip()->file, "sounds/new.ogg");
}

}  // namespace
