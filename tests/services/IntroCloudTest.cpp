// The intro with the real online services against the local test server: the first start after an
// installation gets the cloud copy back and goes to its level; a second start reads nothing; a
// copy that comes after the intro has moved on still reaches the state and the next save.
#include "game/services/Achievements.h"
#include "game/services/GPSManager.h"
#include "game/services/IntroOnlineServices.h"
#include "game/startup/Intro.h"
#include "platform/device/Settings.h"
#include "platform/online/LocalGamesService.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/OnlineService.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/startup/StartupFixture.h"

using namespace game;
using platform::test::FirebaseTestServer;
using Route = FirebaseTestServer::Route;

namespace {

constexpr std::uint64_t kPlayerNumber = 0xabc;
constexpr const char* kNode = "users/uid-zada/local-0000000000000abc";
constexpr const char* kCopy =
    R"({"totalMedals":2,"availableHints":4,"levelProps":[)"
    R"({"id":0,"stars":3,"bestMoves":1,"lastMoves":1,"bestTime":3,"lastTime":3,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":1,"stars":2,"bestMoves":1,"lastMoves":1,"bestTime":4,"lastTime":4,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":2,"stars":0,"bestMoves":0,"lastMoves":0,"bestTime":0,"lastTime":0,"levelUnlock":true,"levelComplete":false}],)"
    R"("adFree":false,"currentLevelID":2})";

class IntroCloudTest : public test::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    GPSManager::accountUserId.reset();
    GPSManager::localUserId.reset();
    server.add_account("zada@example.com", "pw-1", "uid-zada", "Zada");
    server.set_node(kNode, kCopy);
    settings.set(platform::setting::kAccountEmail, std::string("zada@example.com"));
    settings.set(platform::setting::kAccountPassword, std::string("pw-1"));
    engine().device().pin_network_reachable(true);
    platform::OnlineConfig config;
    config.api_key = FirebaseTestServer::kApiKey;
    config.auth_url = server.auth_url();
    config.token_url = server.token_url();
    config.database_url = server.database_url();
    queue = std::make_unique<platform::MainThreadQueue>(world());
    online = std::make_unique<platform::OnlineService>(world(), *queue, config);
    games = std::make_unique<platform::LocalGamesService>(world(), store(), *queue, AchievementCatalogue(nullptr),
                                                          LeaderboardCatalogue(nullptr), [] { return kPlayerNumber; });
    services = std::make_unique<IntroOnlineServices>(world());
  }
  void TearDown() override {
    world().clear();
    GPSManager::accountUserId.reset();
    GPSManager::localUserId.reset();
    StartupFixture::TearDown();
  }

  // The intro scene (its games service's manager comes with it), as the game's first scene.
  void StartIntro(bool first) {
    if (first) {
      start_game();
    } else {
      engine().scenes().load(kIntroScene);
    }
  }

  // The game starts again: a new save store, and the games service on it.
  void RestartGame() {
    games.reset();
    restart_game();
    games = std::make_unique<platform::LocalGamesService>(world(), store(), *queue, AchievementCatalogue(nullptr),
                                                          LeaderboardCatalogue(nullptr), [] { return kPlayerNumber; });
  }

  // Frames in step with the network: each answer is applied in the frame after it came.
  void RunInStep(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) {
      ASSERT_TRUE(online->wait_idle(std::chrono::milliseconds(3000)));
      run_frames(1);
    }
  }

  FirebaseTestServer server;
  platform::Settings settings{world()};
  std::unique_ptr<platform::MainThreadQueue> queue;
  std::unique_ptr<platform::OnlineService> online;
  std::unique_ptr<platform::LocalGamesService> games;
  std::unique_ptr<IntroOnlineServices> services;
};

TEST_F(IntroCloudTest, TheFirstStartRestoresTheCopyAndGoesToItsLevel) {
  StartIntro(true);
  RunInStep(6.2);
  EXPECT_TRUE(log_.contains("Restore Data: 3 4"));
  EXPECT_EQ(scene(), "Level2");  // the copy's current level is Level2-2
  EXPECT_EQ(store().get_int(Intro::kFirstPlayKey), 1);
  GameManager::AA(GameAA{});
  ASSERT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().levelProps.size(), 3u);
  EXPECT_EQ(GameManager::AA().totalMedals, 2);
  EXPECT_EQ(GameManager::AA().levels.size(), 3u) << "the catalogue stays the device's";

  RestartGame();
  StartIntro(false);
  RunInStep(6.2);
  EXPECT_EQ(server.count(Route::Read), 1u) << "FirstPlay is 1: no second read";
  EXPECT_EQ(server.count(Route::SignIn), 2u);
}

TEST_F(IntroCloudTest, ACopyArrivingAfterTheIntroMovedOnReachesTheNextSave) {
  server.fail_next(Route::Read, {0, "", {}, true});
  StartIntro(true);
  // In step until the account has signed in; then on while the server holds the read's answer.
  while (world().find_component<Intro>() && world().find_component<Intro>()->userId.empty()) RunInStep(1.0 / 60.0);
  run_seconds(6.2);
  run_frames(5);
  EXPECT_EQ(scene(), "Level1");
  EXPECT_FALSE(log_.contains("Restore Data"));
  ASSERT_TRUE(platform::test::run_frames_until(world(), [&] { return server.count(Route::Read) == 1; }));
  EXPECT_FALSE(log_.contains("Restore Data")) << "held by the server";
  server.release_held();
  ASSERT_TRUE(platform::test::run_frames_until(world(), [&] { return log_.contains("Task Completed Correctly"); }));
  EXPECT_EQ(GameManager::AA().currentLevelID, 2);
  ASSERT_TRUE(DataManager::Save());  // the next save point
  GameManager::AA(GameAA{});
  ASSERT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().levelProps.size(), 3u);
}

}  // namespace
