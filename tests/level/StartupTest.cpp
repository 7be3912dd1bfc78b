// Getting into the level scenes: the catalogue read from a folder of level files, a new player's
// state, unlocking up to a level, and a host entering the current level's scene from the save.
#include "SceneFixture.h"

#include "game/level/LevelScene.h"
#include "game/level/LevelStartup.h"
#include "platform/device/Device.h"
#include "platform/host/Engine.h"

#include <fstream>

namespace {

using game::GameAA;
using scene_test::SceneFixture;

// The tests here work on a bare engine and the fixture's folder, without a LevelSession, so each
// registers the level scenes and sets the save store itself before entering a level.
class StartupTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    platform::log::set_stderr(false);
  }
  void TearDown() override {
    // The tests hand over the address of a store local to the test body, which no longer exists at
    // this point. Clearing the pointer keeps later code from reaching it.
    game::DataManager::SetStore(nullptr);
    platform::log::set_stderr(true);
    SceneFixture::TearDown();
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(StartupTest, TheCatalogueIsTheLevelFilesInNameOrder) {
  const game::LevelCatalogue catalogue = game::read_level_catalogue(scene_test::catalogue());
  ASSERT_TRUE(catalogue) << catalogue.error;
  ASSERT_EQ(catalogue.levels.size(), 3u);
  EXPECT_EQ(catalogue.levels[0].name, "Level1-0");
  EXPECT_EQ(catalogue.levels[2].name, "Level3-2");
  EXPECT_EQ(catalogue.levels[0].targetMoves, 12);
}

TEST_F(StartupTest, AnEmptyFolderOrABadFileIsNamed) {
  // Has to run before the first write(), while the folder is still empty.
  EXPECT_NE(game::read_level_catalogue(dir).error.find("no level file"), std::string::npos);
  write(
      "000.json",
      R"({"name": "Level1-0", "tiles": [{"type": "StartRight", "pos": [0, 0, 0]}, {"type": "EndLeft", "pos": [1, 0, 0]}]})");
  write("001.json", R"({"name": "Level1-1", "tiles": [{"type": "Slott", "pos": [0, 0, 0]}]})");
  // The first file is good and the second has an unknown tile type. One bad file empties the whole
  // catalogue, and the error gives both the file and the place inside it.
  const game::LevelCatalogue bad = game::read_level_catalogue(dir);
  EXPECT_FALSE(bad);
  EXPECT_TRUE(bad.levels.empty());
  EXPECT_NE(bad.error.find("001.json"), std::string::npos) << bad.error;
  EXPECT_NE(bad.error.find("/tiles/0/type"), std::string::npos) << bad.error;
}

// Record 0 is already there with three stars and must stay untouched. Records 1 and 2 are added,
// unlocked but not completed.
TEST_F(StartupTest, UnlockingKeepsWhatIsThereAndFillsTheGaps) {
  GameAA aa;
  aa.levelProps = {{0, 3, 9, 0, 0.0f, 0.0f, true, true}};
  game::unlock_through(aa, 2);
  ASSERT_EQ(aa.levelProps.size(), 3u);
  EXPECT_EQ(aa.levelProps[0].stars, 3);
  EXPECT_EQ(aa.levelProps[2].id, 2);
  EXPECT_TRUE(aa.levelProps[2].levelUnlock);
  EXPECT_FALSE(aa.levelProps[2].levelComplete);
}

// Starts from a blank record and an empty folder, so the levels have to come from the catalogue
// and the first save has to be written on the way in.
TEST_F(StartupTest, ANewPlayerStartsInTheFirstLevelsSceneAndIsSaved) {
  platform::Engine engine;
  platform::SaveStore store(dir);
  game::DataManager::SetStore(&store);
  game::register_level_scenes(engine.scenes());
  game::GameManager::AA(GameAA{});
  ASSERT_TRUE(game::enter_current_level(engine.scenes(), engine.device(), scene_test::catalogue()));
  EXPECT_EQ(engine.scenes().active_name(), "Level1");
  const auto entry = saved();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->levels.size(), 3u);
  EXPECT_EQ(entry->availableHints, game::kInitialHints);
  EXPECT_EQ(entry->supportsShadow, engine.device().supports_shadows());
  ASSERT_EQ(entry->levelProps.size(), 1u);
  EXPECT_TRUE(entry->levelProps[0].levelUnlock);
  // The store is declared after the engine and so is destroyed before it. Clearing the world here
  // ends the scene's objects while the store still exists.
  engine.world().clear();
}

TEST_F(StartupTest, ASavedPlayerReturnsToTheSceneOfTheirCurrentLevel) {
  GameAA earlier;
  earlier.levels = game::read_level_catalogue(scene_test::catalogue()).levels;
  earlier.currentLevelID = 2;
  earlier.levelProps = {{0, 3, 9, 0, 0.0f, 0.0f, true, true}};
  save(earlier);
  platform::Engine engine;
  platform::SaveStore store(dir);
  game::DataManager::SetStore(&store);
  game::register_level_scenes(engine.scenes());
  // The catalogue folder does not exist, which shows that the levels in the save are enough. The
  // single level record grows to three, because the current level is id 2.
  ASSERT_TRUE(game::enter_current_level(engine.scenes(), engine.device(), dir / "nowhere"));
  EXPECT_EQ(engine.scenes().active_name(), "Level3");
  const auto entry = saved();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->levelProps.size(), 3u) << "the current level and those before it are playable";
  EXPECT_EQ(entry->levelProps[0].stars, 3);
  engine.world().clear();
}

// With no levels in the record and none on disk, the call must fail without loading a scene, which
// is why the active name stays empty.
TEST_F(StartupTest, WithoutACatalogueThereIsNothingToEnter) {
  platform::Engine engine;
  platform::SaveStore store(dir);
  game::DataManager::SetStore(&store);
  game::register_level_scenes(engine.scenes());
  game::GameManager::AA(GameAA{});
  platform::LogCapture log;
  EXPECT_FALSE(game::enter_current_level(engine.scenes(), engine.device(), dir / "nowhere"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Error, "nothing to play"));
  EXPECT_EQ(engine.scenes().active_name(), "");
}

}  // namespace
