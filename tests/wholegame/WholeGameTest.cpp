// The whole game as a player plays it, headless through GameSession: the intro of a first start,
// every level of the catalogue won with its stored solution (the story lines tapped away), the
// closing scene; the cloud copy written on every scene change to the local test server; then a
// reinstall (a fresh save folder, the same account) whose intro gets every record back.
#include "game/level/GameSession.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelsManager.h"
#include "game/state/GameAA.h"
#include "platform/device/Log.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace game;
using platform::test::FirebaseTestServer;

namespace {

constexpr const char* kEmail = "revu@example.com";
constexpr const char* kPassword = "pw-revu-7";
constexpr const char* kUserId = "uid-revu";
// A story line stays until tapped away (the one-bubble presenter) or its wait runs out; taps
// count at most once a second.
constexpr double kTapGapSeconds = 1.05;
constexpr int kMostTapsALevel = 40;

class WholeGameTest : public ::testing::Test {
 protected:
  WholeGameTest() {
    platform::log::set_stderr(false);
    server.add_account(kEmail, kPassword, kUserId, "Revu");
    std::ofstream(settings) << server.settings_json(kEmail, kPassword);
  }
  ~WholeGameTest() override { platform::log::set_stderr(true); }

  std::unique_ptr<GameSession> Install(const std::filesystem::path& save) {
    GameSessionOptions options;
    options.saveFolder = save;
    options.settingsFile = settings;
    return std::make_unique<GameSession>(options);
  }

  // Taps the story lines away until the characters may move.
  static void ClearStory(LevelSession& play) {
    for (int i = 0; i < kMostTapsALevel && play.state().isDialogOn; ++i) {
      play.tap();
      play.wait(kTapGapSeconds);
    }
  }

  // Wins the current level with its stored solution and presses next.
  static void WinCurrentLevel(LevelSession& play) {
    const GameAA& aa = play.state();
    const Level& level = aa.levels[static_cast<std::size_t>(aa.currentLevelID)];
    for (const hint& step : level.hints) {
      ClearStory(play);
      ASSERT_TRUE(play.swipe(step.dir)) << level.name << " refused a step of its solution";
    }
    ASSERT_TRUE(play.controller() && play.controller()->isWinPanelShowed) << level.name;
    ASSERT_TRUE(play.click("next")) << level.name;
  }

  platform::LogCapture log;
  zr_test::ScratchFolder scratch;
  std::filesystem::path settings = scratch.path() / "settings.json";
  FirebaseTestServer server;
};

TEST_F(WholeGameTest, ANewPlayerFinishesTheGameAndAReinstallGetsEveryRecordBack) {
  std::vector<LevelProps> finished;
  int medals = 0;
  int hints = 0;
  {
    std::unique_ptr<GameSession> game = Install(scratch.path() / "first");
    ASSERT_TRUE(game->start());
    ASSERT_TRUE(game->wait_for_scene("Level1"));
    LevelSession& play = game->play();
    const std::size_t levels = play.state().levels.size();
    ASSERT_EQ(levels, game->level_files());
    for (std::size_t i = 0; i < levels; ++i) {
      ASSERT_EQ(play.state().currentLevelID, static_cast<int>(i));
      WinCurrentLevel(play);
      if (HasFatalFailure()) return;
    }
    ASSERT_EQ(play.scene(), kFinalSceneName);
    const GameAA& aa = play.state();
    finished = aa.levelProps;
    medals = aa.totalMedals;
    hints = aa.availableHints;
    ASSERT_EQ(finished.size(), levels + 1) << "the last win unlocks one past the last level";
    for (std::size_t i = 0; i < levels; ++i) EXPECT_TRUE(finished[i].levelComplete) << i;
    // Every scene change wrote the copy: one write a level, after the sign-in.
    std::size_t writes = 0;
    for (const CloudRequest& r : game->cloud_requests())
      if (r.method == "PUT") {
        ++writes;
        EXPECT_EQ(r.status, 200) << r.path;
      }
    EXPECT_EQ(writes, levels);
    const std::vector<std::string> unlocked = game->unlocked_achievements();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "levels6"), unlocked.end())
        << "the last level completes the catalogue";
  }

  // The reinstall: nothing on the device, the same account (a new session starts as a new run).
  std::unique_ptr<GameSession> again = Install(scratch.path() / "second");
  ASSERT_TRUE(again->start());
  ASSERT_TRUE(again->wait_for_scene(std::string(kLevelScenes.back())));
  const GameAA& restored = again->play().state();
  EXPECT_EQ(restored.levelProps, finished);
  EXPECT_EQ(restored.totalMedals, medals);
  EXPECT_EQ(restored.availableHints, hints);
  EXPECT_EQ(restored.currentLevelID, static_cast<int>(finished.size()) - 2) << "the last level";
  bool read = false;
  for (const CloudRequest& r : again->cloud_requests()) read = read || (r.method == "GET" && r.status == 200);
  EXPECT_TRUE(read);
}

}  // namespace
