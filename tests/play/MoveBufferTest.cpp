// The move buffer through the touch path: a swipe made while the characters step is kept and
// played once when the board is at rest; of two, the last; none after a fall, under the pause or
// a panel of the level scene, nor one the hint refused; keys pressed at a player's pace in the
// whole game, and the setting that turns the buffer off.
#include "game/input/ScreenGesture.h"
#include "game/level/GameSession.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"
#include "game/state/DataManager.h"
#include "platform/host/Engine.h"
#include "platform/host/KeySwipes.h"
#include "platform/storage/SaveStore.h"
#include "tests/board/SessionFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimulatorRun.h"

#include <fstream>

using board_test::near;
using game::MoveDir;
using platform::Vec3;

namespace {

constexpr float kUp = 45.0f;
constexpr float kRight = 315.0f;
constexpr float kDown = 225.0f;

class MoveBuffer : public board_test::SessionFixture {
 protected:
  // A whole swipe, the finger lifted at once (a key press is one): the board may still move.
  void quick_swipe(float angle) {
    press_and_drag(angle);
    lift();
  }
};

TEST_F(MoveBuffer, ASwipeDuringAStepIsPlayedOnceWhenTheBoardIsAtRest) {
  open("cross.json");
  quick_swipe(kUp);
  quick_swipe(kDown);  // Zada still steps up
  EXPECT_EQ(session->moves(), 1);
  EXPECT_EQ(session->gesture()->Buffered(), MoveDir::Down);
  session->run_until_settled();
  session->run_until_settled();
  EXPECT_EQ(session->moves(), 2);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0))) << "up, then back down";
  EXPECT_EQ(session->gesture()->Buffered(), MoveDir::None);
  session->wait(1.0);
  EXPECT_EQ(session->moves(), 2) << "played once";
}

TEST_F(MoveBuffer, OfTwoSwipesDuringAStepTheLastIsKept) {
  open("cross.json");
  quick_swipe(kUp);
  quick_swipe(kRight);  // from (0, 1) this one would send Zada over the edge
  quick_swipe(kDown);
  session->run_until_settled();
  session->run_until_settled();
  EXPECT_EQ(session->moves(), 2);
  EXPECT_FALSE(state().isGameOver);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
}

TEST_F(MoveBuffer, NothingIsKeptThroughAFallOrAPause) {
  open("fall.json");
  quick_swipe(kRight);  // Zada steps off her only tile
  quick_swipe(kRight);
  session->run_until_settled();
  session->wait(1.0);
  EXPECT_TRUE(state().isGameOver);
  EXPECT_EQ(session->moves(), 1);
  EXPECT_TRUE(near(session->revu_position(), Vec3(1, 0.1f, 4))) << "Revu took one step only";

  open("cross.json");
  quick_swipe(kUp);
  quick_swipe(kDown);
  state().isPaused = true;  // what the pause does; the board takes no swipe while it holds
  session->run_frames(2);
  state().isPaused = false;
  session->run_until_settled();
  session->wait(1.0);
  EXPECT_EQ(session->moves(), 1);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 1)));
}

TEST_F(MoveBuffer, ASwipeTheHintRefusesIsNotKept) {
  // The first level of the catalogue starts in hint mode, which takes the stored solution only.
  game::SessionOptions options;
  options.levelIndex = 0;
  open("cross.json", options);
  session->run_until([this] { return state().isHintMode; }, 1.0);
  ASSERT_TRUE(state().isHintMode);
  quick_swipe(kUp);     // the hint's first step
  quick_swipe(kRight);  // not its second: refused, and not kept
  EXPECT_EQ(session->gesture()->Buffered(), MoveDir::None);
  quick_swipe(kDown);  // its second: kept
  EXPECT_EQ(session->gesture()->Buffered(), MoveDir::Down);
  session->run_until_settled();
  session->run_until_settled();
  EXPECT_EQ(session->moves(), 2);
}

const std::filesystem::path kSceneLevels =
    std::filesystem::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "scene";

// A save in `folder` of a player at the third level of the scene fixtures (R R D, no story, no
// hint mode); the scene of that level.
std::string save_at_third_level(const std::filesystem::path& folder) {
  game::LevelCatalogue catalogue = game::read_level_catalogue(kSceneLevels);
  EXPECT_TRUE(catalogue) << catalogue.error;
  game::GameAA base;
  base.levels = std::move(catalogue.levels);
  base.currentLevelID = 2;
  game::unlock_through(base, 2);
  platform::SaveStore store(folder);
  EXPECT_TRUE(store.write_entry(game::DataManager::kEntry, game::DataManager::Encode(base)));
  return std::string(game::current_level_scene(base));
}

// In the level scene: a panel that opens over the board drops the swipe kept under it.
TEST(MoveBufferScene, APanelOpeningDropsTheSwipeKept) {
  platform::log::set_stderr(false);
  zr_test::ScratchFolder save;
  const std::string scene = save_at_third_level(save.path());
  game::LevelSessionOptions options;
  options.saveFolder = save.path();
  game::LevelSession session(options);
  ASSERT_TRUE(session.enter(scene));
  platform::Input& input = session.engine().input();
  const platform::Vec2 centre(960.0f, 700.0f);
  const auto quick = [&](float angle) {
    input.touch_down(platform::kInjectedFinger, centre);
    session.run_frames(1);
    input.touch_move(platform::kInjectedFinger, centre + platform::swipe_vector(angle, 200.0f));
    session.run_frames(1);
    input.touch_up(platform::kInjectedFinger, centre + platform::swipe_vector(angle, 200.0f));
    session.run_frames(1);
  };
  quick(kRight);
  quick(kRight);
  auto* swipes = session.world().find_component<game::ScreenGesture>();
  ASSERT_EQ(swipes->Buffered(), MoveDir::Right);
  session.controller()->OpenPanel("LevelSelect");
  EXPECT_EQ(swipes->Buffered(), MoveDir::None);
  session.wait(1.0);
  EXPECT_EQ(session.state().moves, 1);
  platform::log::set_stderr(true);
}

// Keys pressed at a player's pace, 0.4 s apart, in the whole game: each press is a move, as many
// as were pressed; with the setting off, the press made while the characters still step is lost.
TEST(MoveBufferGame, KeysPressedWhileTheCharactersStepAreEachPlayedUnlessTheSettingIsOff) {
  struct Case {
    const char* settings;
    int moves;
  };
  const Case cases[] = {
      {"{}", 3},
      {R"({"play": {"moveBuffer": true}})", 3},
      {R"({"play": {"moveBuffer": false}})", 2},
  };
  platform::log::set_stderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    zr_test::ScratchFolder save;
    // The save of a player at the third level, as the scene mode leaves it.
    const zr_test::SimulatorRun made = zr_test::run_simulator(
        {"--scene", "--level", "2", "--levels-dir", kSceneLevels.string(), "--save-dir", save.path().string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::filesystem::path settings = save.path() / "settings.json";
    std::ofstream(settings) << c.settings;
    game::GameSessionOptions options;
    options.saveFolder = save.path();
    options.levelsFolder = kSceneLevels;
    options.settingsFile = settings;
    options.online = true;
    game::GameSession game(options);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.wait_for_scene("Level3"));
    game::LevelSession& level = game.play();
    // d d s: right, right, down, the level's win.
    using platform::Diagonal;
    for (const Diagonal key : {Diagonal::DownRight, Diagonal::DownRight, Diagonal::DownLeft}) {
      ASSERT_TRUE(platform::press_swipe(level.engine().input(), key));
      level.wait(0.4);
    }
    level.wait(3.0);
    EXPECT_EQ(level.state().moves, c.moves);
    EXPECT_EQ(level.state().theyMet, c.moves == 3);
  }
  platform::log::set_stderr(true);
}

}  // namespace
