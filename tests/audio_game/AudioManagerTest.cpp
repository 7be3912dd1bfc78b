// The audio manager: named sounds on the Dore and Dare channels, music by scene, the sound switch
// and the music stopping when a level ends.
#include "game/audio/AudioManager.h"
#include "game/state/GameAA.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/scene/Scenes.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using game::AudioManager;
using game::GameManager;
using platform::AudioSource;

namespace {

using Lines = std::vector<std::string>;
// The voice channels and the music all sit on this one object, so its name stands in each recorded
// line and only the clip name tells the channels apart.
constexpr const char* kManager = "AudioManager";

// Drives one manager through real scene loads against a recording backend. The manager reads the
// game state through the static GameManager::AA() and publishes its channels as static members, so
// a test has to leave both clean for the next one: TearDown clears the world, then resets the
// state.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    // The state is static and outlives a test. Without a fresh copy, a showWin or a sound switch
    // left over from another test would silence the music here.
    GameManager::AA(game::GameAA{});
    game::add_placeholder_sounds(audio.bank());
    const char* names[] = {"Intro", "Level1", "Level2", "Level3", "Final"};
    // The position matters as well as the name: Intro at 0 and Final at 4 get no music, the three
    // levels between them do. The scenes build nothing, so what is recorded comes from the manager
    // alone.
    for (int position = 0; position < 5; ++position) scenes.register_scene(names[position], position, [](auto&) {});
    // The manager lives beside the scenes, as the game's start-up scene leaves it.
    platform::GameObject& holder = world.create(kManager);
    holder.set_outlives_scene(true);
    manager = &holder.add_component<AudioManager>();
    // The clips are filled in before any frame has run. Tests that change a clip do so before
    // ready(), so the manager starts with the changed set.
    manager->audios = game::clips_from_bank(audio.bank());
  }
  void TearDown() override {
    world.clear();
    GameManager::AA(game::GameAA{});
    platform::log::set_stderr(true);
  }

  // Loads `scene`, runs a frame so the manager has started, and forgets what was recorded so far.
  void ready(const char* scene = "Level1") {
    scenes.load(scene);
    host.run_frames(1);
    // Clearing drops the recorded lines, not the voices: the level music goes on playing and still
    // counts in playing_voices().
    recording.clear();
  }
  // Gives "(none)" both for a channel that does not exist and for one whose clip was cleared, so a
  // test that must tell them apart checks the channel itself too.
  static std::string clip_of(const platform::Ref<AudioSource>& channel) {
    return channel && channel->clip() ? channel->clip()->name : std::string("(none)");
  }

  platform::LogCapture captured;
  platform::World world;
  platform::HeadlessHost host{world};
  platform::RecordingBackend recording{world.clock()};
  platform::AudioSystem audio{world, recording};
  platform::Scenes scenes{world};
  // The world owns the component, so this pointer must not be used once a test has destroyed the
  // manager's object.
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, ASecondSoundOnTheSameChannelInOneFrameCutsTheFirst) {
  ready();
  // The second argument picks the channel: true is Dore, false is Dare. Both calls here use Dore,
  // so the second cuts the first.
  AudioManager::Play2D("MoveDore1", true);
  AudioManager::Play2D("MoveDore2", true);
  EXPECT_EQ(recording.lines(),
            (Lines{"play AudioManager MoveDore1", "stop AudioManager MoveDore1", "play AudioManager MoveDore2"}));
  EXPECT_EQ(clip_of(AudioManager::_audioDore), "MoveDore2");
  EXPECT_TRUE(AudioManager::_audioDore->is_playing());
  EXPECT_EQ(audio.playing_voices(), 2u) << "the level music and the second voice";
}

TEST_F(AudioManagerTest, TheTwoVoicesSpeakAtOnce) {
  ready();
  AudioManager::Play2D("MoveDore1", true);
  AudioManager::Play2D("MoveDare2", false);
  host.run_frames(1);
  EXPECT_EQ(recording.lines(), (Lines{"play AudioManager MoveDore1", "play AudioManager MoveDare2"}));
  EXPECT_EQ(clip_of(AudioManager::_audioDore), "MoveDore1");
  EXPECT_EQ(clip_of(AudioManager::_audioDare), "MoveDare2");
  EXPECT_TRUE(AudioManager::_audioDore->is_playing());
  EXPECT_TRUE(AudioManager::_audioDare->is_playing());
}

// The names are matched exactly: anything else ends with the channel stopped and silent.
TEST_F(AudioManagerTest, OnlyExactNamesPlayAndAnyOtherNameSilencesTheChannel) {
  struct Case {
    std::optional<std::string_view> name;
    const char* plays;  // clip name, or nullptr for silence
  };
  // The near misses differ by one thing each: letter case, a trailing space, or the clip field's
  // spelling in place of the sound's name. "level1" is a clip in the bank, but it is music and no
  // name Play2D knows. An empty name and no name at all both mean silence.
  const Case cases[] = {
      {"DinDinDore", "DinDinDore"}, {"dindinDore", nullptr}, {"Dindindore", nullptr},
      {"MoveDore1 ", nullptr},      {"Star", "Star"},        {"star", nullptr},      {"", nullptr},
      {std::nullopt, nullptr},      {"level1", nullptr},
  };
  ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? std::string(*c.name) : std::string("null"));
    // Click is started first in each round so that silence leaves a trace: a refused name must cut
    // it, and "stop AudioManager Click" must then be the last line, with no play after it.
    AudioManager::Play2D("Click", true);
    AudioManager::Play2D(c.name, true);
    if (c.plays) {
      EXPECT_EQ(clip_of(AudioManager::_audioDore), c.plays);
      EXPECT_TRUE(AudioManager::_audioDore->is_playing());
    } else {
      EXPECT_EQ(clip_of(AudioManager::_audioDore), "(none)");
      EXPECT_FALSE(AudioManager::_audioDore->is_playing());
      EXPECT_EQ(recording.lines().back(), "stop AudioManager Click");
    }
  }
}

// Every name plays the clip field it names: the field name with a small first letter, except
// "DinDinDore", whose field is `dindinDore`. The clip set here names each clip after its field.
TEST_F(AudioManagerTest, EachNamePlaysItsOwnClip) {
  // This list is kept by hand, apart from the game's table. The equal counts, the uniqueness check
  // and the lookup of each name together prove that both hold the same 36 names, so a sound added
  // to the table must be added here too.
  const char* expected[] = {
      "InitDore",    "InitDare",    "MoveDore1",   "MoveDore2",    "MoveDore3",    "MoveDare1",   "MoveDare2",
      "MoveDare3",   "MoveDore4",   "MoveDare4",   "CheerfulDore", "CheerfulDare", "VohoDore",    "VohoDare",
      "FindExit",    "FallingDore", "FallingDare", "DinDinDore",   "BlblblDore",   "MoaningDore", "HappyDare",
      "UnhappyDare", "HelloDare",   "Click",       "Hint",         "TakeHint",     "Undo",        "ClickDisable",
      "LevelsNext",  "LevelsBack",  "ClickBack",   "LevelSelect",  "Swing",        "Unswing",     "Plup",
      "Star",
  };
  ASSERT_EQ(std::size(expected), game::kSoundNameCount);
  std::set<std::string> table;
  for (const game::SoundName& sound : game::kSoundNames) {
    table.insert(std::string(sound.name));
    // The clip set leaves the table: each clip is named after its field, by the naming rule.
    std::string field(sound.name);
    // Lowers the first letter only: "MoveDore1" becomes "moveDore1". "DinDinDore" would become
    // "dinDinDore", which the next line corrects to the field's real spelling.
    field[0] = static_cast<char>(field[0] - 'A' + 'a');
    if (field == "dinDinDore") field = "dindinDore";
    // The table holds a pointer to a member for each name, and this writes through it. If two
    // names shared a field, the later write would replace the earlier clip, and the loop below
    // would find the wrong clip name for the earlier sound.
    manager->audios.*sound.clip = std::make_shared<const platform::AudioClip>(platform::AudioClip{field, 1.0, {}});
  }
  EXPECT_EQ(table.size(), game::kSoundNameCount) << "names are unique";
  ready();
  for (const char* name : expected) {
    SCOPED_TRACE(name);
    ASSERT_EQ(table.count(name), 1u);
    std::string field(name);
    field[0] = static_cast<char>(field[0] - 'A' + 'a');
    if (field == "dinDinDore") field = "dindinDore";
    // Plays all of them on the Dare channel, the Dore sounds included: the flag chooses the
    // channel, and the name has no say in it.
    AudioManager::Play2D(name, false);
    EXPECT_EQ(clip_of(AudioManager::_audioDare), field);
  }
}

TEST_F(AudioManagerTest, AKnownNameWithAnEmptyClipSilencesTheChannel) {
  // The name stays in the table but its clip is null. The result is the same as for an unknown
  // name: Click is cut and nothing replaces it.
  manager->audios.hint = nullptr;
  ready();
  AudioManager::Play2D("Click", true);
  AudioManager::Play2D("Hint", true);
  EXPECT_EQ(recording.lines(), (Lines{"play AudioManager Click", "stop AudioManager Click"}));
  EXPECT_FALSE(AudioManager::_audioDore->is_playing());
}

TEST_F(AudioManagerTest, WithTheSoundSwitchOffAPlayingVoiceIsLeftAloneAndTheMasterIsZero) {
  ready();
  AudioManager::Play2D("MoveDore1", true);
  GameManager::AA().sfxOnOff = false;
  // Setting the flag does nothing by itself; the manager carries it over to the master volume when
  // a frame runs.
  host.run_frames(1);
  EXPECT_EQ(audio.master_volume(), 0.0f);
  AudioManager::Play2D("Click", true);
  AudioManager::Play2D("HappyDare", false);
  // With the switch off, Play2D leaves before it touches a channel, so neither Click nor HappyDare
  // shows up, and MoveDore1 is not cut as it would be otherwise.
  EXPECT_EQ(recording.lines(), (Lines{"play AudioManager MoveDore1", "master 0"}));
  EXPECT_EQ(clip_of(AudioManager::_audioDore), "MoveDore1");
  EXPECT_TRUE(AudioManager::_audioDore->is_playing()) << "kept, and inaudible under the master volume";

  GameManager::AA().sfxOnOff = true;
  host.run_frames(1);
  EXPECT_EQ(audio.master_volume(), 1.0f);
  EXPECT_EQ(recording.lines().back(), "master 1");
}

TEST_F(AudioManagerTest, MusicFollowsTheSceneLoadedFromItsStart) {
  struct Case {
    const char* scene;
    std::vector<std::string> lines;  // what the load records, after a Level1 load before it
  };
  // Two lines mean the new scene has music, one means the old music only stops; the checks below
  // read that from the size of the list.
  const Case cases[] = {
      {"Level2", {"stop AudioManager level1", "loop AudioManager level2"}},
      {"Level3", {"stop AudioManager level1", "loop AudioManager level3"}},
      {"Level1", {"stop AudioManager level1", "loop AudioManager level1"}},  // a restart starts it over
      {"Intro", {"stop AudioManager level1"}},
      {"Final", {"stop AudioManager level1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Each round begins from Level1, so there is level1 music for the next load to stop, whichever
    // scene the round before ended in.
    scenes.load("Level1");
    host.run_frames(1);
    recording.clear();
    scenes.load(c.scene);
    host.run_frames(1);
    EXPECT_EQ(recording.lines(), c.lines);
    EXPECT_EQ(AudioManager::_audioBGM->is_playing(), c.lines.size() == 2);
    if (c.lines.size() == 2) {
      EXPECT_TRUE(AudioManager::_audioBGM->loop());
    }
  }
}

TEST_F(AudioManagerTest, TheStartUpSceneHasNoMusicWhateverItsName) {
  // A world of its own is needed because the fixture has already registered Level1 at position 1.
  // Here the same name sits at position 0, and that position alone keeps it silent.
  platform::World other_world;
  platform::HeadlessHost other_host{other_world};
  platform::RecordingBackend other_recording{other_world.clock()};
  platform::AudioSystem other_audio{other_world, other_recording};
  platform::Scenes other_scenes{other_world};
  game::add_placeholder_sounds(other_audio.bank());
  other_scenes.register_scene("Level1", 0, [](auto&) {});
  platform::GameObject& holder = other_world.create(kManager);
  holder.set_outlives_scene(true);
  holder.add_component<AudioManager>().audios = game::clips_from_bank(other_audio.bank());
  other_scenes.load("Level1");
  other_host.run_frames(1);
  EXPECT_TRUE(other_recording.lines().empty());
  // Clears the world while the audio system and backend declared after it are still alive, just as
  // TearDown does for the fixture's own.
  other_world.clear();
}

TEST_F(AudioManagerTest, TheMusicStopsInTheFrameALevelIsWonOrLostAndStaysOff) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // The second round needs this reset: showWin is set in the first, and a flag still up would
    // stop the music before the check that it plays.
    GameManager::AA(game::GameAA{});
    ready("Level1");
    ASSERT_TRUE(AudioManager::_audioBGM->is_playing());
    (won ? GameManager::AA().showWin : GameManager::AA().isGameOver) = true;
    host.run_frames(1);
    EXPECT_FALSE(AudioManager::_audioBGM->is_playing());
    EXPECT_EQ(recording.lines(), (Lines{"stop AudioManager level1"}));
    host.run_frames(30);
    EXPECT_EQ(recording.lines().size(), 1u) << "stays off until the next scene load";

    scenes.load("Level2");  // the next level's controller clears the flag while it builds
    // The reset has to come before the next frame. The manager looks at the flags in each frame,
    // so a flag still set would stop the level2 music that the load has just asked for.
    GameManager::AA(game::GameAA{});
    host.run_frames(1);
    EXPECT_TRUE(AudioManager::_audioBGM->is_playing());
  }
}

TEST_F(AudioManagerTest, NoManagerNoChannelsOrADisabledManagerMeanSilence) {
  // Play2D is static and may be called at any time. Before the channels exist it returns quietly,
  // without creating them.
  AudioManager::Play2D("Click", true);  // before the manager has started or any scene loaded
  host.run_frames(1);
  AudioManager::Play2D("Click", true);  // started, but no scene has made the channels yet
  EXPECT_TRUE(recording.lines().empty());
  EXPECT_FALSE(AudioManager::_audioDore);

  ready("Level1");
  manager->set_enabled(false);
  EXPECT_EQ(recording.lines(), (Lines{"stop AudioManager level1"})) << "disabling stops the music";
  scenes.load("Level2");
  host.run_frames(1);
  // The one line is still the stop from disabling: the Level2 load reached no handler, so it
  // neither started nor stopped anything. Enabling the manager again puts the handler back, and
  // the Level3 load is heard.
  EXPECT_EQ(recording.lines().size(), 1u) << "the handler was removed while disabled";
  manager->set_enabled(true);
  scenes.load("Level3");
  host.run_frames(1);
  EXPECT_EQ(recording.lines().back(), "loop AudioManager level3");

  world.destroy(manager->object());
  host.run_frames(1);
  // Destroying the manager also empties its static references, so later calls find no instance
  // instead of a dead one. This is checked a frame after destroy().
  EXPECT_FALSE(AudioManager::instance);
  EXPECT_FALSE(AudioManager::_audioDore);
  recording.clear();
  AudioManager::Play2D("Click", true);
  EXPECT_TRUE(recording.lines().empty());
}

TEST_F(AudioManagerTest, ANewManagerInALaterSceneMakesItsOwnChannels) {
  ready("Level1");
  world.destroy(manager->object());
  host.run_frames(1);
  platform::GameObject& holder = world.create(kManager);
  holder.set_outlives_scene(true);
  // The channels must not be mixed up by a source that was there first. If Undo landed on the
  // music's source, a stop of level2 would be recorded ahead of it and the music would no longer
  // be playing.
  holder.add_component<AudioSource>();  // a source the scene put there already
  holder.add_component<AudioManager>().audios = game::clips_from_bank(audio.bank());
  scenes.load("Level2");
  host.run_frames(1);
  recording.clear();
  AudioManager::Play2D("Undo", true);
  EXPECT_EQ(recording.lines(), (Lines{"play AudioManager Undo"}));
  EXPECT_TRUE(AudioManager::_audioBGM->is_playing());
}

}  // namespace
