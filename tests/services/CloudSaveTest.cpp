// The cloud copy's write at a scene change: the JSON taken at once, its lines, its failure.
#include "game/services/CloudCopy.h"
#include "game/services/GPSManager.h"
#include "platform/online/OnlineService.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/services/ServicesFixture.h"

using namespace game;
using platform::LogLevel;
using platform::test::FirebaseTestServer;
using Route = FirebaseTestServer::Route;

namespace {

// Fixture for the write, which needs two identities: the account user from the online service and
// the player id from the games service. The constructor's game state and kExpected describe the
// same copy and have to be changed together.
class CloudSaveTest : public test::ServicesFixture {
 protected:
  CloudSaveTest() {
    server.add_account("zada@example.com", "pw", "uid-zada", "Zada");
    SetCatalogue(4);
    GameAA& aa = GameManager::AA();
    aa.levelProps = {Props(0, 2, true), Props(1, 0, false)};
    aa.totalMedals = 1;
    aa.availableHints = 3;
    aa.currentLevelID = 1;
    aa.adFree = false;
  }

  // Leaves both ids set, which is what CanSaveCloudCopy asks for. No GPSManager runs in this
  // fixture to take over the player id, so it is set by hand.
  void SignInBoth() {
    std::string userId;
    ASSERT_TRUE(CloudCopy::FirebaseAuth(world, "zada@example.com", "pw", [&](const std::string& id) { userId = id; }));
    ASSERT_TRUE(RunUntil([&] { return !userId.empty(); }));
    games.set_signed_in(true);
    GPSManager::localUserId = games.player_id();  // as the games service's sign-in does
  }

  platform::OnlineConfig Config() const {
    platform::OnlineConfig c;
    c.api_key = FirebaseTestServer::kApiKey;
    c.auth_url = server.auth_url();
    c.token_url = server.token_url();
    c.database_url = server.database_url();
    return c;
  }

  // Declared before online, because Config() reads the server's addresses while online is being
  // constructed.
  FirebaseTestServer server;
  platform::OnlineService online{world, queue, Config()};
  test::RecordingGamesService games{world, queue};
};

// Compared byte for byte with the stored node, so key order and number form count. Props(0, 2,
// true) becomes id 0 with 2 stars, unlocked and complete; zero times are written as 0.
constexpr const char* kExpected =
    R"({"totalMedals":1,"availableHints":3,"levelProps":[)"
    R"({"id":0,"stars":2,"bestMoves":0,"lastMoves":0,"bestTime":0,"lastTime":0,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":1,"stars":0,"bestMoves":0,"lastMoves":0,"bestTime":0,"lastTime":0,"levelUnlock":true,"levelComplete":false}],)"
    R"("adFree":false,"currentLevelID":1})";

TEST_F(CloudSaveTest, TheCopyGoesToTheAccountUsersPlayerNodeAsTakenAtTheCall) {
  SignInBoth();
  ASSERT_TRUE(GPSManager::CanSaveCloudCopy());
  GPSManager::DataBase_Save(world);
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Data Saved Init..."));
  GameManager::AA().totalMedals = 9;  // after the call: not part of this write
  ASSERT_TRUE(RunUntil([&] { return captured.contains("Data Saved OK"); }));
  // The path joins the account's uid and the games service's player id. The medals are still 1,
  // because the JSON was made before DataBase_Save returned.
  EXPECT_EQ(server.node("users/uid-zada/player-1"), kExpected);
  EXPECT_TRUE(captured.contains(LogLevel::Info, std::string("Data Saved OK ") + kExpected));
}

TEST_F(CloudSaveTest, AFailedWriteLogsItsLineAndIsNotRetried) {
  SignInBoth();
  server.fail_next(Route::Write, {500, R"({"error":"Internal"})", {}});
  GPSManager::DataBase_Save(world);
  ASSERT_TRUE(RunUntil([&] { return captured.contains("Data Saved Error"); }));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "HTTP 500"));
  // Ten more frames give a repeated write the chance to show up before the requests are counted.
  Frames(10);
  EXPECT_EQ(server.count(Route::Write), 1u);
  EXPECT_FALSE(server.node("users/uid-zada/player-1"));
}

TEST_F(CloudSaveTest, NothingIsWrittenWithoutBothSignIns) {
  EXPECT_FALSE(GPSManager::CanSaveCloudCopy());
  // Called although CanSaveCloudCopy is false: DataBase_Save has to hold back by itself, without
  // its first log line.
  GPSManager::DataBase_Save(world);
  // Sets the player half alone, to show that one id does not suffice.
  GPSManager::localUserId = "player-1";
  EXPECT_FALSE(GPSManager::CanSaveCloudCopy());  // no account user yet
  GPSManager::DataBase_Save(world);
  Frames(2);
  EXPECT_FALSE(captured.contains("Data Saved Init..."));
  EXPECT_EQ(server.count(Route::Write), 0u);
}

TEST_F(CloudSaveTest, TheSceneChangeReachesTheWriteThroughTheScenesManager) {
  SignInBoth();
  ASSERT_TRUE(GPSManager::CanSaveCloudCopy());
  // The form without a world goes through the scene's manager. With none there it logs an Info
  // line and writes nothing, even though both sign-ins are in place.
  GPSManager::DataBase_Save();
  EXPECT_TRUE(captured.contains(LogLevel::Info, "no games service manager"));
  EXPECT_FALSE(captured.contains("Data Saved Init..."));
  // Nothing else changes between the two calls, so the manager's presence is what lets the second
  // one write.
  world.create("GPS").add_component<GPSManager>();
  GPSManager::DataBase_Save();
  ASSERT_TRUE(RunUntil([&] { return captured.contains("Data Saved OK"); }));
  EXPECT_EQ(server.node("users/uid-zada/player-1"), kExpected);
}

}  // namespace
