// The whole game, headless, against the local test server answering a sign-in, the cloud read or
// a cloud write in each of its fault modes (an internal error, too many requests, a slow trickle,
// a hang, a cut connection, malformed JSON, a huge body, a hostile answer). Whatever the server
// does: the local save stays the player's own, the requests stay few, the frames keep coming and
// the game plays, closing takes a bounded time, and no password or token reaches the log.
#include "game/level/GameSession.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelsManager.h"
#include "game/services/GPSManager.h"
#include "game/services/OnlineHost.h"
#include "game/services/OnlineServices.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/online/OnlineService.h"
#include "platform/storage/SaveStore.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

using namespace game;
using platform::test::FirebaseTestServer;
using Route = FirebaseTestServer::Route;

namespace {

constexpr const char* kEmail = "zada@example.com";
constexpr const char* kPassword = "pw-zada-faults-1";
// Game time for the intro to hand over to the first level, whatever the network does.
constexpr double kToTheLevelSeconds = 30.0;
// A run sends a sign-in, a read and a write or two; a client that retried in a loop would send many.
constexpr std::size_t kMostRequestsARoute = 2;
constexpr std::chrono::milliseconds kNetworkWait{2000};
// The first level's story lines go at a tap, one a second at most.
constexpr int kMostStoryTaps = 20;
constexpr double kTapGapSeconds = 1.05;

class FaultModesTest : public ::testing::Test {
 protected:
  FaultModesTest() {
    platform::log::set_stderr(false);
    server.add_account(kEmail, kPassword, "uid-zada", "Zada");
    std::ofstream(settings) << server.settings_json(kEmail, kPassword);
  }
  ~FaultModesTest() override { platform::log::set_stderr(true); }

  // One install of the game meeting `fault` on `route`: the intro, the first level, a scene change
  // (which writes the cloud copy), a swipe, and closing.
  void Play(Route route, const FirebaseTestServer::Fault& fault) {
    zr_test::ScratchFolder save;
    const std::size_t before = server.count(route);
    server.fail_next(route, fault);
    {
      GameSessionOptions options;
      options.saveFolder = save.path();
      options.settingsFile = settings;
      GameSession game(options);
      LevelSession& play = game.play();
      // Until the faulty request is made each frame waits for the network, so the game gets there
      // as it would; from then on frames never wait: a call that hangs must not hold them.
      platform::OnlineService* online =
          game.online() && game.online()->services() ? &game.online()->services()->online() : nullptr;
      ASSERT_TRUE(online);
      play.set_stepper([&, online] {
        if (server.count(route) == before) online->wait_idle(kNetworkWait);
        play.engine().frame(play.step_seconds());
      });
      ASSERT_TRUE(game.start());
      ASSERT_TRUE(game.wait_for_scene("Level1", kToTheLevelSeconds)) << "the intro handed over, whatever the server";
      play.world().send(*play.world().find(std::string(LevelsManager::kObjectName)), "LoadLevel");
      ASSERT_TRUE(game.wait_for_scene("Level1", kToTheLevelSeconds)) << "the scene change went through";
      const GameAA& aa = play.state();
      const Level& level = aa.levels[static_cast<std::size_t>(aa.currentLevelID)];
      ASSERT_FALSE(level.hints.empty());
      for (int taps = 0; aa.isDialogOn && taps < kMostStoryTaps; ++taps) {
        play.tap();
        play.wait(kTapGapSeconds);
      }
      EXPECT_TRUE(play.swipe(level.hints.front().dir)) << "the game plays on";
      EXPECT_GT(server.count(route), before) << "the faulty request was made";
    }  // closing: the last write gets its bounded time, the rest is cut
    EXPECT_LE(server.count(route) - before, kMostRequestsARoute) << "no retry storm";
    ExpectTheSaveIsThePlayersOwn(save.path());
  }

  // The save is the one the game made on this device: it reads, holds the fresh progress of a
  // first start (nothing from the faulty server), and nothing was set aside.
  static void ExpectTheSaveIsThePlayersOwn(const std::filesystem::path& folder) {
    platform::SaveStore store(folder);
    const auto bytes = store.read_entry(DataManager::kEntry);
    ASSERT_TRUE(bytes);
    const GameAA saved = DataManager::Decode(*bytes);
    EXPECT_EQ(saved.currentLevelID, 0);
    ASSERT_FALSE(saved.levelProps.empty());
    EXPECT_FALSE(saved.levelProps[0].levelComplete);
    EXPECT_EQ(saved.levels.size(), 100u);
    for (const std::string& name : store.entry_names()) EXPECT_EQ(name.find(".damaged."), std::string::npos) << name;
  }

  void ExpectNoSecretAndOneLineEach() {
    for (const platform::LogLine& line : log.lines()) {
      for (const char* secret : {kPassword, FirebaseTestServer::kApiKey, "refresh-", "id-uid", "id-hostile"})
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line: " << line.text.substr(0, 200);
    }
  }

  void PlayEveryMode(Route route) {
    for (const FirebaseTestServer::FaultMode& mode : FirebaseTestServer::fault_modes(route)) {
      SCOPED_TRACE(mode.name);
      log.clear();
      Play(route, mode.fault);
      ExpectNoSecretAndOneLineEach();
      server.release_held();
    }
  }

  platform::LogCapture log;
  zr_test::ScratchFolder scratch;
  std::filesystem::path settings = scratch.path() / "settings.json";
  FirebaseTestServer server;
};

TEST_F(FaultModesTest, ASignInThatMisbehavesLeavesTheGameOfflineAndWhole) {
  PlayEveryMode(Route::SignIn);
}

TEST_F(FaultModesTest, ACloudReadThatMisbehavesRestoresNothingAndTheGamePlaysOn) {
  PlayEveryMode(Route::Read);
}

TEST_F(FaultModesTest, ACloudWriteThatMisbehavesCostsNothingButThatCopy) {
  PlayEveryMode(Route::Write);
}

}  // namespace
