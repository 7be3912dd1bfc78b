// Reduced motion: through a whole level (its start, the tutorial line, the pause panel, the menus,
// the level select, a fall and its game-over panel, a win and its panel) no interface element is
// ever moved or scaled by a tween, where the same run without it slides them; and play is the same
// either way: the same moves, the same result, on the same frames.
#include "../gamescene/LevelSceneFixture.h"

#include "game/input/BoardManager.h"
#include "game/view/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"

#include <set>

namespace {

class ReducedMotionTest : public scene_test::LevelSceneFixture {
 protected:
  void TearDown() override {
    engine.world().clear();
    preferences.reset();
    LevelSceneFixture::TearDown();
  }

  // What one run saw.
  struct Run {
    std::set<std::string> moved;  // interface elements a tween moved or scaled
    std::vector<std::uint64_t> milestones;
    int moves = 0;
    bool won = false;
  };

  // Frames, watching every element under every canvas.
  void watch(double seconds, Run& run) {
    const int frames = static_cast<int>(std::lround(seconds * kFps));
    for (int i = 0; i < frames; ++i) {
      host.run_frames(1);
      std::vector<platform::GameObject*> stack;
      for (platform::GameObject* root : world().roots())
        if (root->get_component<platform::Canvas>()) stack.push_back(root);
      while (!stack.empty()) {
        platform::GameObject* o = stack.back();
        stack.pop_back();
        for (platform::GameObject* child : o->children()) stack.push_back(child);
        if (engine.tweens().is_moving(*o)) run.moved.insert(o->name());
      }
    }
  }

  // A level's start, the menus, a fall with its game-over panel and a restart, then the win.
  Run play(bool reduced) {
    preferences = std::make_unique<game::Preferences>(world(), nullptr);
    preferences->set_reduced_motion(reduced);
    Run run;
    // Names without a tutorial entry, so nothing starts in hint mode.
    std::vector<game::Level> levels(3, scene_test::small_level());
    for (int i = 0; i < 3; ++i) levels[static_cast<std::size_t>(i)].name = "Level1-" + std::to_string(i + 3);
    open(std::move(levels), 2);
    run.milestones.push_back(world().clock().frame());
    watch(4.0, run);  // the bars, the stage banner
    for (const char* button : {"PauseButton", "SettingsButton", "AccessButton", "AccessClose", "SettingsPanelClose"}) {
      EXPECT_TRUE(click(button)) << button;
      watch(0.8, run);
    }
    EXPECT_TRUE(click("MenuButton"));
    watch(0.8, run);
    EXPECT_TRUE(click("LevelSelectPanelClose"));
    watch(1.0, run);
    EXPECT_TRUE(swipe(game::MoveDir::Up)) << "Zada walks off the board";
    watch(3.0, run);
    run.milestones.push_back(world().clock().frame());
    EXPECT_TRUE(click("GoRestartButton"));
    for (int i = 0; i < 600 && !ready(); ++i) watch(1.0 / kFps, run);
    run.milestones.push_back(world().clock().frame());
    for (game::MoveDir d : {game::MoveDir::Right, game::MoveDir::Right, game::MoveDir::Down}) {
      EXPECT_TRUE(swipe(d)) << "after the restart";
      run.milestones.push_back(world().clock().frame());
    }
    watch(5.0, run);
    run.moves = state().moves;
    run.won = state().showWin;
    run.milestones.push_back(world().clock().frame());
    return run;
  }

  // The restarted level takes moves again.
  bool ready() {
    const game::ScreenGesture* swipes = world().find_component<game::ScreenGesture>();
    const game::PlayerController* z = game::TileManager::ZadaController();
    const game::PlayerController* r = game::TileManager::RevuController();
    return swipes && swipes->initMove && z && r && z->isReady && r->isReady && !state().isGameOver;
  }

  std::unique_ptr<game::Preferences> preferences;
};

TEST_F(ReducedMotionTest, NothingOfTheInterfaceSlidesAndPlayKeepsItsTimes) {
  const Run sliding = play(false);
  ASSERT_FALSE(sliding.moved.empty()) << "the watch sees slides when they run";
  for (const char* panel :
       {"TopBar", "BottomBar", "StageBanner", "PausePanel", "SettingsPanel", "LevelSelectPanel", "WinPanel"})
    EXPECT_TRUE(sliding.moved.count(panel)) << panel << " slides when motion is not reduced";

  engine.world().clear();
  preferences.reset();
  engine.recording()->clear();
  const Run still = play(true);
  std::string moved;
  for (const std::string& name : still.moved) moved += name + " ";
  EXPECT_TRUE(still.moved.empty()) << "moved with reduced motion: " << moved;

  EXPECT_TRUE(sliding.won);
  EXPECT_EQ(still.won, sliding.won);
  EXPECT_EQ(still.moves, sliding.moves);
  ASSERT_EQ(still.milestones.size(), sliding.milestones.size());
  for (std::size_t i = 1; i < still.milestones.size(); ++i)
    EXPECT_EQ(still.milestones[i] - still.milestones[0], sliding.milestones[i] - sliding.milestones[0])
        << "play takes the same frames, step " << i;
}

TEST_F(ReducedMotionTest, TheViewComesBackThroughADipNotASpring) {
  preferences = std::make_unique<game::Preferences>(world(), nullptr);
  open({scene_test::small_level(), scene_test::small_level()}, 1);
  platform::GameObject& pivot = world().create("Pivot");
  platform::GameObject& holder = world().create("Gestures");
  auto& manager = holder.add_component<game::BoardManager>();
  manager.camPivot = pivot.ref();
  const platform::Quat turned = platform::yaw_rotation(40.0f);

  pivot.set_local_rotation(turned);
  manager.completedHandler();
  host.run_frames(2);
  EXPECT_GT(std::abs(platform::yaw_of(pivot.local_rotation())), 1.0f) << "without reduced motion it springs";
  wait(1.2);

  preferences->set_reduced_motion(true);
  pivot.set_local_rotation(turned);
  manager.completedHandler();
  EXPECT_FALSE(engine.tweens().is_tweening(pivot)) << "no turn is tweened";
  wait(0.1);
  EXPECT_NEAR(platform::yaw_of(pivot.local_rotation()), 0.0f, 1e-3f) << "the view is straight after the dip";
  const platform::GameObject* veil = world().find("ViewDip");
  ASSERT_NE(veil, nullptr);
  wait(0.2);
  EXPECT_FLOAT_EQ(veil->get_component<platform::CanvasGroup>()->alpha(), 0.0f) << "and the veil has gone";
}

}  // namespace
