// A scene change is never held by an offer that comes due during it: a restart in place that
// earns the hint offer, followed at once by a change of level, still lands in the new scene (the
// offer used to stop the game time the change waits on and left the loading screen up for good).
#include "../gamescene/LevelSceneFixture.h"

namespace {

class SceneChangeTest : public scene_test::LevelSceneFixture {};

TEST_F(SceneChangeTest, AHintOfferDueDuringASceneChangeDoesNotHoldIt) {
  std::vector<game::Level> levels(3, scene_test::small_level());
  for (int i = 0; i < 3; ++i) levels[static_cast<std::size_t>(i)].name = "Level1-" + std::to_string(i + 3);
  open(std::move(levels), 1);
  controller().restartsToShowHint = 1;
  const platform::ObjRef before = controller().object_ref();
  ASSERT_TRUE(click("RestartButton"));  // the offer comes in half a second
  controller().LoadScene("Level1");
  ASSERT_TRUE(run_until([&] { return !(world().find_component<game::LevelsManager>()->object_ref() == before); }, 10.0))
      << "the loading screen stayed up";
  EXPECT_FALSE(state().isPaused);
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
}

}  // namespace
