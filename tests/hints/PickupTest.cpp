// Hint pick-ups: read from the level file, placed over their tiles by the level scene, taken once
// by either character (one sound, one hint), turning until then.
#include "../gamescene/LevelSceneFixture.h"

#include "game/level/HintManager.h"
#include "game/level/HintPickups.h"

namespace {

using game::MoveDir;

// Checks hint pick-ups at two levels: the level parser turns the optional hintPickups list into
// tile positions, and the level scene creates turning objects from a HintPickupTable. The scene
// tests fill the table, open the level, swipe the characters and then read the hint count, the
// sounds and the remaining active pick-ups. The table entry has to be set before the level opens,
// and its key has to match the level's name.
TEST(HintPickupFile, TheOptionalListReadsAsTilePositionsAndABadEntryNamesItsPlace) {
  const auto ok = game::parse_level_json(
      R"({"name": "Level1-3", "tiles": [{"type": "StartRight", "pos": [0, 0, 0]}], "hintPickups": [[1, 0, 0], [2, 0.5, 3]]})",
      "003.json", game::LevelFileRules::Record);
  ASSERT_TRUE(ok) << ok.error;
  EXPECT_EQ(ok.hintPickups, (std::vector<platform::Vec3>{{1.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 3.0f}}));
  const auto none =
      game::parse_level_json(R"({"tiles": [{"type": "StartRight"}]})", "004.json", game::LevelFileRules::Record);
  ASSERT_TRUE(none) << none.error;
  EXPECT_TRUE(none.hintPickups.empty());
  const auto bad = game::parse_level_json(R"({"tiles": [{"type": "StartRight"}], "hintPickups": [[1, 0]]})", "005.json",
                                          game::LevelFileRules::Record);
  EXPECT_FALSE(bad);
  // Entry 0 has two numbers instead of three, so the error must carry the file name and the
  // entry's index.
  EXPECT_NE(bad.error.find("005.json: /hintPickups/0"), std::string::npos) << bad.error;
}

class PickupTest : public scene_test::LevelSceneFixture {
 protected:
  // The small level at catalogue index 2: Zada walks (0,0,0) → (1,0,0) → (2,0,0), Revu (0,0,2) → (1,0,2).
  void open_with(std::vector<platform::Vec3> tiles) {
    table.set("Level1-2", std::move(tiles));
    std::vector<game::Level> levels(3, scene_test::small_level());
    // All three levels are copies, so the name alone ties index 2 to the "Level1-2" entry.
    for (int i = 0; i < 3; ++i) levels[static_cast<std::size_t>(i)].name = "Level1-" + std::to_string(i);
    // Starting from one hint makes the later counts 2 and 3 mean one and two pick-ups taken.
    open(std::move(levels), 2, [](game::GameAA& aa) { aa.availableHints = 1; });
  }
  std::vector<game::HintManager*> pickups() {
    std::vector<game::HintManager*> out;
    for (platform::GameObject* root : world().roots())
      if (auto* p = root->get_component<game::HintManager>(); p && root->active_self()) out.push_back(p);
    return out;
  }
  game::HintPickupTable table{engine.world()};
};

TEST_F(PickupTest, EachCharacterTakesThePickupOverTheTileItReachesOnce) {
  open_with({{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}});
  ASSERT_EQ(pickups().size(), 2u);
  EXPECT_NEAR(pickups()[0]->object().position().y, 0.4f, 1e-6f);
  ASSERT_TRUE(swipe(MoveDir::Right));
  EXPECT_EQ(state().availableHints, 2) << "Zada reached the first";
  EXPECT_EQ(scene_test::count_of(sounds(), "TakeHint"), 1u);
  // The hint and the sound are checked right after the swipe, the object's disappearance after one
  // more frame.
  host.run_frames(1);
  EXPECT_EQ(pickups().size(), 1u);
  ASSERT_TRUE(swipe(MoveDir::Right));
  EXPECT_EQ(state().availableHints, 3) << "Revu reached the second";
  host.run_frames(1);
  EXPECT_TRUE(pickups().empty());
  ASSERT_TRUE(swipe(MoveDir::Down));
  EXPECT_EQ(state().availableHints, 3);
  EXPECT_EQ(scene_test::count_of(sounds(), "TakeHint"), 2u);
}

TEST_F(PickupTest, APickupOutOfReachTurnsAHundredDegreesASecondOfGameTime) {
  open_with({{1.0f, 0.0f, 1.0f}});
  ASSERT_EQ(pickups().size(), 1u);
  platform::GameObject& p = pickups()[0]->object();
  const float before = p.yaw();
  wait(0.5);
  // Half a second at 100 degrees a second is 50. The remainder folds away full turns: from 340 to
  // 30 gives 30 - 340 - 50 = -360, which counts as 0.
  EXPECT_NEAR(std::remainder(p.yaw() - before - 50.0f, 360.0f), 0.0f, 0.5f);
  world().clock().set_time_scale(0.0f);
  const float paused = p.yaw();
  wait(0.5);
  EXPECT_FLOAT_EQ(p.yaw(), paused) << "stands still while time does";
  EXPECT_EQ(state().availableHints, 1);
}

TEST_F(PickupTest, ALevelWithoutPickupsGetsNone) {
  open_with({});
  EXPECT_TRUE(pickups().empty());
}

}  // namespace
