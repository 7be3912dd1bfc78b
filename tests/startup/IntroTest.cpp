// The intro: first start without a network, the second start, the cloud restore on the first start
// only, the scene of the current level, quality presets, posters and the missing next scene.
#include "game/startup/HideCursor.h"
#include "game/startup/Intro.h"
#include "platform/render/Quality.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/startup/StartupFixture.h"

#include <set>
#include <vector>

namespace game {
namespace {

using platform::LogLevel;

class IntroTest : public test::StartupFixture {
 protected:
  // The result is dereferenced unchecked, so call this only while an Intro exists, not after a
  // level scene has taken over.
  Intro& intro() { return *world().find_component<Intro>(); }
};

TEST_F(IntroTest, FirstStartWithoutNetworkGoesToTheFirstLevelAfterItsWait) {
  start_game();
  // 4.9 s and then 0.2 s more bracket the five-second wait. "FirstPlay" is still absent at the
  // first check, so it is written on leaving, not on arrival.
  run_seconds(4.9);
  EXPECT_EQ(scene(), "Intro");
  EXPECT_FALSE(store().has("FirstPlay"));
  run_seconds(0.2);
  EXPECT_EQ(scene(), "Level1");
  EXPECT_EQ(store().get_int("FirstPlay"), 1);

  // What the save holds: the catalogue from the files, one progress record, level 0 unlocked.
  restart_game();
  ASSERT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  const GameAA& saved = GameManager::AA();
  ASSERT_EQ(saved.levels.size(), 3u);
  // The fixture stores "Level2-2" as 2.json: the number after the dash is the catalogue index, the
  // one before it names the scene.
  EXPECT_EQ(saved.levels[2].name, "Level2-2");
  EXPECT_EQ(saved.availableHints, 3);
  // One progress record stands against three catalogue levels, so an index valid in levels need
  // not be valid in levelProps.
  ASSERT_EQ(saved.levelProps.size(), 1u);
  EXPECT_EQ(saved.levelProps[0].id, 0);
  EXPECT_TRUE(saved.levelProps[0].levelUnlock);
  EXPECT_EQ(saved.currentLevelID, 0);
  EXPECT_TRUE(saved.supportsShadow);  // the headless device draws shadows
  EXPECT_EQ(log_.count(LogLevel::Error), 0u);
}

TEST_F(IntroTest, VersionLabelAndScreenSleepAreSetAtStart) {
  start_game();
  run_frames(1);
  EXPECT_EQ(world().find("Version")->get_component<platform::Text>()->text(),
            "v" + std::string(platform::Device::version()));
  EXPECT_TRUE(engine().device().keep_screen_on());
}

TEST_F(IntroTest, ThePointerSwitchIsMadeOnceAndOutlivesTheIntro) {
  start_game();
  run_seconds(5.2);
  ASSERT_EQ(scene(), "Level1");
  // A second visit to the intro in the same run would leave two switches if each visit made its
  // own.
  engine().scenes().load(kIntroScenePosition);
  run_frames(2);
  std::vector<HideCursor*> switches;
  // Every root is searched because find_component yields a single component and could not reveal a
  // duplicate.
  for (platform::GameObject* root : world().roots())
    if (auto* cursor = root->get_component<HideCursor>()) switches.push_back(cursor);
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]->cursorTexture, HideCursor::kPointerPicture);
}

TEST_F(IntroTest, SecondStartGoesStraightToTheSavedLevelsScene) {
  start_game();
  run_seconds(5.2);
  GameManager::AA().currentLevelID = 2;
  // Level 2 needs a progress record of its own, hence three records for indices 0 to 2.
  GameManager::AA().levelProps.resize(3);
  ASSERT_TRUE(DataManager::Save());
  restart_game();

  engine().scenes().load(kIntroScene);
  run_seconds(5.2);
  EXPECT_EQ(scene(), "Level2");
  EXPECT_EQ(GameManager::AA().levelProps.size(), 3u);  // no new first record
}

TEST_F(IntroTest, LevelThreeThirtySevenLoadsTheSceneLevel3) {
  // Index 37 is assigned below, so the catalogue must hold at least 38 entries by then.
  start_game(40);
  run_frames(1);  // the catalogue of 40 exists now
  Level level;
  // Two digits after the dash matter: dropping the last two characters works for "Level2-2" but
  // would give "Level3-" here, which is not a registered scene.
  level.name = "Level3-37";
  GameManager::AA().levels[37] = level;
  GameManager::AA().currentLevelID = 37;
  GameManager::AA().levelProps.resize(38);
  intro().ShowNextScene();
  run_frames(5);
  EXPECT_EQ(scene(), "Level3");
}

TEST_F(IntroTest, CloudCopyIsAskedForOnTheFirstStartOnly) {
  test::ScriptedOnline online;
  // The layer is a local object, so it is provided before the intro starts and withdrawn at the
  // end, before it is destroyed.
  world().provide<IntroOnline>(&online);
  engine().device().pin_network_reachable(true);
  start_game();
  run_frames(1);
  EXPECT_EQ(online.signIns, 1);
  EXPECT_EQ(intro().userId, "user-1");
  // The first wait is over at about 5.1 s, yet asking for the cloud copy adds another, so Level1
  // is only expected a second later.
  run_seconds(5.1);
  EXPECT_EQ(online.cloudLoads, 1);
  EXPECT_EQ(intro().playerId, "player-1");
  EXPECT_EQ(scene(), "Intro");  // the restore wait
  run_seconds(1.0);
  EXPECT_EQ(scene(), "Level1");

  restart_game();
  engine().scenes().load(kIntroScene);
  run_seconds(5.2);
  EXPECT_EQ(online.cloudLoads, 1);  // "FirstPlay" is 1 now
  EXPECT_EQ(online.signIns, 2);
  EXPECT_EQ(scene(), "Level1");
  world().provide<IntroOnline>(nullptr);
}

TEST_F(IntroTest, NoRestoreWithoutAnyOfTheTwoIds) {
  struct Case {
    bool network;
    bool authenticated;
  };
  // Without a network there is no sign-in and so no user id; without authentication the sign-in
  // happens but there is no player id.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    test::ScriptedOnline online;
    online.authenticated = c.authenticated;
    world().provide<IntroOnline>(&online);
    engine().device().pin_network_reachable(c.network);
    // The previous pass leaves "FirstPlay" at 1, which would by itself prevent the restore and
    // hide what this case checks.
    store().set_int("FirstPlay", 0);
    if (!engine().scenes().has_scene(kIntroScene)) register_startup();
    engine().scenes().load(kIntroScene);
    run_seconds(5.2);
    EXPECT_EQ(online.signIns, c.network ? 1 : 0);
    EXPECT_EQ(online.cloudLoads, 0);
    EXPECT_EQ(scene(), "Level1");
    world().provide<IntroOnline>(nullptr);
  }
}

TEST_F(IntroTest, MessagingHandlersAreRegisteredWithoutANetworkAndLogNoToken) {
  test::ScriptedOnline online;
  world().provide<IntroOnline>(&online);
  start_game();
  run_frames(1);
  // Calling an empty std::function throws, so the test stops here if either handler was not
  // registered.
  ASSERT_TRUE(online.token && online.message);
  online.token();
  online.message("sender-9");
  EXPECT_TRUE(log_.contains("Received a registration token."));
  EXPECT_TRUE(log_.contains("Received a new message from: \"sender-9\""));
  world().provide<IntroOnline>(nullptr);
}

TEST_F(IntroTest, QualityPresetFollowsShadowsAndScreenWidth) {
  struct Case {
    bool shadows;
    int width;
    int preset;
  };
  // 854 and 855 sit on either side of the width limit. With shadows the width no longer counts:
  // 854 gives High, not Low.
  const Case cases[] = {{false, 854, platform::kQualityLow},
                        {false, 855, platform::kQualityMedium},
                        {false, 480, platform::kQualityLow},
                        {true, 854, platform::kQualityHigh},
                        {true, 2560, platform::kQualityHigh}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(Intro::QualityFor(c.shadows, c.width), c.preset);
    engine().device().set_supports_shadows(c.shadows);
    engine().device().set_screen_size({c.width, 480});
    if (!engine().scenes().has_scene(kIntroScene)) register_startup();
    engine().scenes().load(kIntroScene);
    run_frames(2);
    EXPECT_EQ(engine().render().quality(), c.preset);
  }
}

TEST_F(IntroTest, PosterIsOneOfTheLaterOnesOrTheOnlyOne) {
  std::set<int> shown;
  register_startup();
  // Forty seeds make both later posters turn up, while index 0 must never appear as long as there
  // are others.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    engine().random().set_seed(seed);
    engine().scenes().load(kIntroScene);
    run_frames(2);
    shown.insert(intro().shownPoster());
    EXPECT_EQ(world().find("Background")->get_component<platform::Image>()->picture(),
              "Poster" + std::to_string(intro().shownPoster()));
  }
  EXPECT_EQ(shown, (std::set<int>{1, 2}));

  for (const std::vector<std::string>& posters : {std::vector<std::string>{"Only"}, std::vector<std::string>{}}) {
    world().clear();
    platform::GameObject& holder = world().create("Intro");
    Intro& lone = holder.add_component<Intro>();
    lone.posters = posters;
    // The long showing time keeps the intro from trying to leave while the poster choice is
    // checked.
    lone.timeShowingIntro = 100;
    run_frames(1);
    EXPECT_EQ(lone.shownPoster(), posters.empty() ? -1 : 0);
  }
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "no poster pictures"));
}

TEST_F(IntroTest, WithoutNextSceneTheIntroStaysWithAWarning) {
  start_game();
  run_frames(1);
  intro().nextScene.reset();
  run_seconds(6.0);
  EXPECT_EQ(scene(), "Intro");
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "Don't have write Scene name to load."));
  // The failed departure does not use up the first start, as "FirstPlay" stays unwritten.
  EXPECT_FALSE(store().has("FirstPlay"));

  intro().nextScene = "";  // an empty text counts as present
  intro().ShowNextScene();
  run_frames(5);
  EXPECT_EQ(scene(), "Level1");
}

TEST_F(IntroTest, CurrentLevelOutsideTheCatalogueFallsBackToTheFirstLevel) {
  start_game();
  run_frames(1);
  GameManager::AA().currentLevelID = 99;
  GameManager::AA().levelProps.resize(2);
  intro().ShowNextScene();
  run_frames(5);
  EXPECT_EQ(scene(), "Level1");
  // The stored id is corrected too, not just the scene: with three levels only 0 to 2 are valid,
  // and 99 becomes 0.
  EXPECT_EQ(GameManager::AA().currentLevelID, 0);
  EXPECT_TRUE(log_.contains(LogLevel::Error, "current level 99 is outside the catalogue of 3 levels"));
}

}  // namespace
}  // namespace game
