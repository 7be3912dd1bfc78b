// The cloud copy read, validated and restored, and the account sign-in lines, against the local
// test server; answers reach the game state on the main thread, also after the intro has gone.
#include "game/services/CloudCopy.h"
#include "game/services/GPSManager.h"
#include "platform/online/OnlineService.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/services/ServicesFixture.h"

#include <cmath>

using namespace game;
using platform::LogLevel;
using platform::test::FirebaseTestServer;
using Route = FirebaseTestServer::Route;

namespace {

constexpr const char* kEmail = "zada@example.com";
constexpr const char* kPassword = "pw-zada-123";
constexpr const char* kUser = "uid-zada";
// Last part of the database path users/<account user>/<player>, which set_node fills and
// DataBase_Load reads. It has the same form as the id the local games service gives in
// GPSManagerTest: "local-" and sixteen digits.
constexpr const char* kPlayer = "local-00000000000000aa";

// Three records with the last one current. The 0.1 times have no exact binary form, so they also
// show that the text is read to the nearest float.
constexpr const char* kCopy =
    R"({"totalMedals":2,"availableHints":4,"levelProps":[)"
    R"({"id":0,"stars":3,"bestMoves":5,"lastMoves":6,"bestTime":12.5,"lastTime":14.25,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":1,"stars":1,"bestMoves":9,"lastMoves":9,"bestTime":0.1,"lastTime":0.1,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":2,"stars":0,"bestMoves":0,"lastMoves":0,"bestTime":0,"lastTime":0,"levelUnlock":true,"levelComplete":false}],)"
    R"("adFree":true,"currentLevelID":2})";

// Fixture with one account on a local test server and an online service pointed at it. A typical
// test signs in, puts a copy at the player's node with set_node, calls Load and then compares
// GameManager's state and the captured log lines. Requests are answered while frames run, so a
// test has to wait with RunUntil before it looks at a result.
class CloudCopyTest : public test::ServicesFixture {
 protected:
  CloudCopyTest() {
    server.add_account(kEmail, kPassword, kUser, "Zada");
    // Ten levels leave room for kCopy's three records; a copy with more records than the catalogue
    // allows would be refused.
    SetCatalogue(10);
  }

  platform::OnlineConfig Config() const {
    platform::OnlineConfig c;
    c.api_key = FirebaseTestServer::kApiKey;
    c.auth_url = server.auth_url();
    c.token_url = server.token_url();
    c.database_url = server.database_url();
    // The sign-in is kept in this file. A second service built from the same Config() finds it
    // there, which is how a later start without a password is tested.
    c.token_file = folder.path() / "account.json";
    // Longer than the 1500 ms delay used in the cancel test, so that request is ended by the
    // cancel and not by the timeout.
    c.limits.total_timeout = std::chrono::milliseconds(2000);
    return c;
  }

  // Signs the account in and returns the user id the answer gave.
  std::string SignIn() {
    std::string userId;
    // The checks here are EXPECT and not ASSERT because gtest's ASSERT macros return without a
    // value and can't be used in a function that returns a string.
    EXPECT_TRUE(CloudCopy::FirebaseAuth(world, kEmail, kPassword, [&](const std::string& id) { userId = id; }));
    EXPECT_TRUE(RunUntil([&] { return !userId.empty(); }));
    return userId;
  }

  // Starts the read and runs frames until one of the read's closing lines is logged.
  void Load(const std::string& player = kPlayer) {
    // False means that no read was started, so there would be no closing line to wait for.
    ASSERT_TRUE(CloudCopy::DataBase_Load(world, kUser, player));
    ASSERT_TRUE(RunUntil([&] {
      // A read ends in one of three ways: completed, failed on the way (an Info line), or its copy
      // refused (an Error line). Lines left from an earlier read also match and would end the wait
      // at once, so a test that loads repeatedly clears captured first.
      return captured.contains("Task Completed Correctly") || captured.contains("Task Failed") ||
             captured.count(LogLevel::Error) > 0;
    }));
  }

  // A copy as winning the last of three levels leaves it: every level won, the closing scene's
  // unlock after them, the last level current.
  static void WonToTheEnd(GameAATemp& c) {
    // Four records for a catalogue of three: ids 0 to 2 are won, id 3 is unlocked with 0 stars and
    // not complete. The current level stays at 2, since 3 is not a level of the catalogue.
    c.levelProps = {Props(0, 3, true), Props(1, 2, true), Props(2, 1, true), Props(3, 0, false)};
    c.currentLevelID = 2;
  }

  // Must stay declared before online: members are initialised in this order, and Config() asks the
  // server for its addresses. Destruction runs the other way round, so the service goes while the
  // server still exists.
  FirebaseTestServer server;
  platform::OnlineService online{world, queue, Config()};
};

TEST_F(CloudCopyTest, SignInLogsTheUserAndHandsOverTheUserId) {
  // accountUserId is static, so this also shows that no earlier test's sign-in is left over.
  EXPECT_FALSE(GPSManager::accountUserId);
  EXPECT_EQ(SignIn(), kUser);
  EXPECT_TRUE(captured.contains(LogLevel::Info, "User signed in successfully: Zada (uid-zada)"));
  EXPECT_EQ(GPSManager::accountUserId, kUser);
  // The password must not appear in a line of any level, so the whole capture is searched.
  for (const platform::LogLine& line : captured.lines()) EXPECT_EQ(line.text.find(kPassword), std::string::npos);
}

TEST_F(CloudCopyTest, FailedAndCancelledSignInsLogTheirErrorLines) {
  bool answered = false;
  // The call returns true although the password is wrong: the request was started, and the refusal
  // comes later as an error line without a callback.
  ASSERT_TRUE(CloudCopy::FirebaseAuth(world, kEmail, "wrong", [&](const std::string&) { answered = true; }));
  ASSERT_TRUE(RunUntil([&] { return captured.count(LogLevel::Error) > 0; }));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "SignInWithEmailAndPasswordAsync encountered an error: "));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "INVALID_PASSWORD"));

  // Without this the first attempt's error would satisfy the wait below before the cancel had been
  // answered.
  captured.clear();
  // The delay keeps the request open well past the 50 ms sleep, so cancel() meets a sign-in that
  // is still waiting for its answer.
  server.fail_next(Route::SignIn, {0, "", std::chrono::milliseconds(1500)});
  ASSERT_TRUE(CloudCopy::FirebaseAuth(world, kEmail, kPassword, [&](const std::string&) { answered = true; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  online.cancel();
  ASSERT_TRUE(RunUntil([&] { return captured.count(LogLevel::Error) > 0; }));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "SignInWithEmailAndPasswordAsync was canceled."));
  // Both attempts share this flag, so the one check covers the refused and the cancelled sign-in.
  EXPECT_FALSE(answered);
  EXPECT_FALSE(online.current_user());
  EXPECT_FALSE(GPSManager::accountUserId);
}

TEST_F(CloudCopyTest, WithoutAPasswordTheKeptSignInIsUsed) {
  SignIn();
  // Plays the part of a later start of the game: the same token file, but no user in memory. It is
  // built without the world, so it has to be provided by hand.
  platform::OnlineService later(queue, Config());
  world.provide<platform::OnlineService>(&later);
  std::string userId;
  // Empty email and password select the kept sign-in. The single Refresh request counted below
  // shows that the token was exchanged for a new session.
  ASSERT_TRUE(CloudCopy::FirebaseAuth(world, "", "", [&](const std::string& id) { userId = id; }));
  ASSERT_TRUE(RunUntil([&] { return !userId.empty(); }));
  EXPECT_EQ(userId, kUser);
  EXPECT_EQ(server.count(Route::Refresh), 1u);
  // later is a local and ends with this test, before the fixture's world does. Putting online back
  // keeps the world from holding a pointer to a destroyed service.
  world.provide<platform::OnlineService>(&online);
}

TEST_F(CloudCopyTest, WithNoSettingsTheGameStaysOffline) {
  // A default config has neither key nor addresses. Built with the world, this service is used in
  // place of the fixture's online.
  platform::OnlineService offline(world, queue, platform::OnlineConfig{});
  // The call returns false without sending a request, so the empty callback has nothing to
  // receive. Being offline is a normal state, hence an Info line and no Error.
  EXPECT_FALSE(CloudCopy::FirebaseAuth(world, kEmail, kPassword, {}));
  EXPECT_TRUE(captured.contains(LogLevel::Info, "the game stays offline"));
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  EXPECT_EQ(server.count(Route::SignIn), 0u);
}

TEST_F(CloudCopyTest, RestoringTheExampleOnAFreshInstallationKeepsEverythingElse) {
  GameAA& aa = GameManager::AA();
  // Language and sound are not among the copy's fields. They are set here so that a restore which
  // replaced the whole state would show.
  aa.language = "Spanish";
  aa.sfxOnOff = false;
  aa.levelProps = {Props(0, 0, false)};
  const std::vector<Level> catalogue = aa.levels;
  SignIn();
  server.set_node(std::string("users/") + kUser + "/" + kPlayer, kCopy);
  Load();
  // The two numbers are the record count and the hints: kCopy has 3 records and 4 hints. The copy
  // with two records and no hints in the next test gives "2 0".
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Restore Data: 3 4"));
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Task Completed Correctly"));
  ASSERT_EQ(aa.levelProps.size(), 3u);
  EXPECT_EQ(aa.levelProps[0].stars, 3);
  EXPECT_EQ(aa.levelProps[1].bestTime, 0.1f);
  EXPECT_EQ(aa.totalMedals, 2);
  EXPECT_EQ(aa.availableHints, 4);
  EXPECT_EQ(aa.currentLevelID, 2);
  EXPECT_TRUE(aa.adFree);
  EXPECT_EQ(aa.language, "Spanish");
  EXPECT_FALSE(aa.sfxOnOff);
  // The levels themselves belong to the installation; a restore changes progress and leaves the
  // catalogue alone.
  EXPECT_EQ(aa.levels, catalogue);
}

TEST_F(CloudCopyTest, FewerRecordsInTheCloudReplaceMoreOnTheDevice) {
  GameAA& aa = GameManager::AA();
  // Six won levels on the device against two records in the copy. The result is the copy's two:
  // the list is replaced, not merged, and the longer one has no precedence.
  for (int i = 0; i < 6; ++i) aa.levelProps.push_back(Props(i, 2, true));
  GameAATemp copy;
  copy.levelProps = {Props(0, 1, true), Props(1, 0, false)};
  // The last valid index for two records; 2 would have no record and the restore would be refused.
  copy.currentLevelID = 1;
  ASSERT_TRUE(CloudCopy::RestoreData(&copy));
  EXPECT_EQ(aa.levelProps, copy.levelProps);
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Restore Data: 2 0"));
}

TEST_F(CloudCopyTest, NothingToRestoreIsStillACompletedRead) {
  GameAA& aa = GameManager::AA();
  aa.levelProps = {Props(0, 1, true)};
  const GameAA before = aa;
  SignIn();
  // No node was set for this player, so the read finds nothing. That counts as completed, but
  // RestoreData's line must not appear and the state must stay equal.
  Load();
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Task Completed Correctly"));
  EXPECT_FALSE(captured.contains("Restore Data"));
  EXPECT_EQ(aa, before);
  EXPECT_FALSE(CloudCopy::RestoreData(nullptr));
}

TEST_F(CloudCopyTest, AFailedReadLeavesTheDeviceAsItWas) {
  GameManager::AA().levelProps = {Props(0, 1, true)};
  const GameAA before = GameManager::AA();
  SignIn();
  // A failed request is reported by a Warning with the status and the Info line "Task Failed", not
  // by an Error, so Load ends on its second condition.
  server.fail_next(Route::Read, {503, R"({"error":"Service Unavailable"})", {}});
  Load();
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Task Failed"));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "HTTP 503"));
  EXPECT_FALSE(captured.contains("Task Completed Correctly"));
  EXPECT_EQ(GameManager::AA(), before);
}

TEST_F(CloudCopyTest, AnUnreadableOrInvalidCopyIsRefusedWithAnErrorLine) {
  // One case for each stage that can refuse a copy: text cut off in the middle (the parser gives
  // the line), a value of the wrong type (the path to the field), and a readable copy that breaks
  // a rule (currentLevelID 7 with a single record).
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {"{\"totalMedals\":2,", "line 1"},
      {R"({"totalMedals":"many"})", "/totalMedals"},
      {R"({"levelProps":[{"id":0,"levelUnlock":true}],"currentLevelID":7})", "currentLevelID 7 has no progress record"},
  };
  SignIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The previous case's Error line would otherwise end Load's wait before this copy had been
    // read.
    captured.clear();
    GameManager::AA().levelProps = {Props(0, 1, true)};
    const GameAA before = GameManager::AA();
    server.set_node(std::string("users/") + kUser + "/" + kPlayer, c.json);
    Load();
    EXPECT_TRUE(captured.contains(LogLevel::Error, c.reason));
    EXPECT_FALSE(captured.contains("Restore Data"));
    EXPECT_FALSE(captured.contains("Task Completed Correctly"));
    // Compares the whole state, so a refusal that came after some fields had been written would
    // fail here.
    EXPECT_EQ(GameManager::AA(), before);
  }
}

TEST_F(CloudCopyTest, ALateAnswerIsAppliedOnTheMainThreadAndReachesTheNextSave) {
  SignIn();
  server.set_node(std::string("users/") + kUser + "/" + kPlayer, kCopy);
  // The final true makes the server hold this answer until release_held(), which fixes the order:
  // the intro goes, the state is saved, and then the copy arrives.
  server.fail_next(Route::Read, {0, "", {}, true});
  platform::GameObject& intro = world.create("Intro");
  // The read is started with the world and not with the intro object, so destroying that object
  // does not end it.
  ASSERT_TRUE(CloudCopy::DataBase_Load(world, kUser, kPlayer));
  world.destroy(intro);  // the intro moves on before the answer
  Frames(1);
  GameManager::AA().levelProps = {Props(0, 0, false)};
  ASSERT_TRUE(DataManager::Save());  // the intro's save, made without the copy
  server.release_held();
  ASSERT_TRUE(RunUntil([&] { return captured.contains("Task Completed Correctly"); }));
  EXPECT_EQ(GameManager::AA().levelProps.size(), 3u);
  ASSERT_TRUE(DataManager::Save());  // the next save point
  // Empties the state in memory, so the three records checked below can have come from nothing but
  // the second save.
  GameManager::AA(GameAA{});
  ASSERT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().levelProps.size(), 3u);
  EXPECT_EQ(GameManager::AA().totalMedals, 2);
}

TEST_F(CloudCopyTest, BadIdsSkipTheReadWithAnErrorLine) {
  SignIn();
  // A slash would split the id into two path steps, an empty id would address the user's whole
  // node, and the database does not permit '.' or '#' in a key. The ids are checked before a
  // request is made, so the server counts no read.
  for (const std::string player : {"a/b", "a.b", "", "x#1"}) {
    captured.clear();
    EXPECT_FALSE(CloudCopy::DataBase_Load(world, kUser, player)) << player;
    EXPECT_EQ(captured.count(LogLevel::Error), 1u) << player;
  }
  EXPECT_EQ(server.count(Route::Read), 0u);
}

// The checks made before anything is restored, at their boundaries.
TEST_F(CloudCopyTest, ACopyIsCheckedAgainstTheCatalogueBeforeItIsApplied) {
  // Small enough to reach the limits: levels 0 to 2, and a fourth record is valid solely as the
  // closing scene's unlock.
  SetCatalogue(3);
  // Makes a valid copy afresh for each case, so that a case's problem comes from its own change
  // and not from an earlier one.
  const auto base = [] {
    GameAATemp c;
    c.levelProps = {Props(0, 3, true), Props(1, 0, false)};
    c.currentLevelID = 1;
    return c;
  };
  struct Case {
    const char* name;
    // A std::function takes the lambdas and the fixture's static WonToTheEnd alike.
    std::function<void(GameAATemp&)> change;
    const char* problem;  // nullptr: valid
  } cases[] = {
      {"as made", [](GameAATemp&) {}, nullptr},
      {"last record current", [](GameAATemp& c) { c.currentLevelID = 1; }, nullptr},
      {"records as many as levels", [](GameAATemp& c) { c.levelProps.push_back(Props(2, 0, false)); }, nullptr},
      {"zero counts", [](GameAATemp& c) { c.totalMedals = 0, c.availableHints = 0; }, nullptr},
      {"current past the records", [](GameAATemp& c) { c.currentLevelID = 2; }, "currentLevelID 2"},
      {"current below 0", [](GameAATemp& c) { c.currentLevelID = -1; }, "currentLevelID -1"},
      {"no records", [](GameAATemp& c) { c.levelProps.clear(), c.currentLevelID = 0; }, "currentLevelID 0"},
      {"more records than levels",
       [](GameAATemp& c) {
         // Ids 2 and 3 bring the copy to four records. The fourth can't pass as the closing
         // scene's unlock, because level 2 is not won.
         c.levelProps.push_back(Props(2, 0, false));
         c.levelProps.push_back(Props(3, 0, false));
       },
       "4 records for a catalogue of 3"},
      {"the closing scene's unlock once the last level is won", WonToTheEnd, nullptr},
      {"the closing scene's unlock before the last level is won",
       [](GameAATemp& c) {
         // Replaces the records and the current level that base() set, so the next line is the one
         // departure from a valid finished game.
         WonToTheEnd(c);
         c.levelProps[2].levelComplete = false;
       },
       "the last level is not won"},
      {"a result on the closing scene's record",
       [](GameAATemp& c) {
         WonToTheEnd(c);
         // The record past the last level may be unlocked but has no level behind it, so even one
         // star makes the copy invalid.
         c.levelProps[3].stars = 1;
       },
       "levelProps[3], the record past the last level, holds a result"},
      {"two records past the catalogue",
       [](GameAATemp& c) {
         WonToTheEnd(c);
         c.levelProps.push_back(Props(4, 0, false));
       },
       "5 records for a catalogue of 3"},
      {"current at the closing scene's record",
       [](GameAATemp& c) {
         WonToTheEnd(c);
         // Record 3 exists here, so the rule about a missing record is met; it is the catalogue,
         // ending at level 2, that refuses it.
         c.currentLevelID = 3;
       },
       "currentLevelID 3 is past the catalogue of 3 levels"},
      {"ids out of order", [](GameAATemp& c) { std::swap(c.levelProps[0].id, c.levelProps[1].id); }, "has id 1"},
      {"negative medals", [](GameAATemp& c) { c.totalMedals = -1; }, "totalMedals is -1"},
      {"negative hints", [](GameAATemp& c) { c.availableHints = -1; }, "availableHints is -1"},
      {"four stars", [](GameAATemp& c) { c.levelProps[0].stars = 4; }, "stars is 4"},
      {"negative stars", [](GameAATemp& c) { c.levelProps[0].stars = -1; }, "stars is -1"},
      {"negative best moves", [](GameAATemp& c) { c.levelProps[1].bestMoves = -1; }, "bestMoves is -1"},
      {"negative last moves", [](GameAATemp& c) { c.levelProps[1].lastMoves = -1; }, "lastMoves is -1"},
      {"negative time", [](GameAATemp& c) { c.levelProps[1].lastTime = -0.5f; }, "lastTime"},
      {"time no number", [](GameAATemp& c) { c.levelProps[0].bestTime = std::nanf(""); }, "bestTime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameAATemp copy = base();
    c.change(copy);
    const std::optional<std::string> problem = CloudCopy::Problem(copy, GameManager::AA());
    if (!c.problem) {
      // gtest evaluates the streamed text only when the check fails, and then problem does hold a
      // string.
      EXPECT_FALSE(problem) << *problem;
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    captured.clear();
    // A refused copy also goes through RestoreData, to show that the check comes before the first
    // write: the device's record must survive untouched.
    GameManager::AA().levelProps = {Props(0, 1, true)};
    const GameAA before = GameManager::AA();
    EXPECT_FALSE(CloudCopy::RestoreData(&copy));
    EXPECT_TRUE(captured.contains(LogLevel::Error, "cloud copy refused"));
    EXPECT_EQ(GameManager::AA(), before);
  }
}

}  // namespace
