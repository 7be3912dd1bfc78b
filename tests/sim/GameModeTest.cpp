// The simulator's game and scene modes run in-process as recorded sessions: a command line, a
// script and the part of the printed JSON that must come out. The whole game from the intro to a
// story line of the third level, to the closing scene and the video story; the online round trip
// against the local test server (a new player to the end, a reinstall that gets the records back);
// the scene mode's story lines, closing-scene buttons and saved language; bad input refused in one
// line with the save left alone.
#include "app/sim/Simulator.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/device/Log.h"
#include "platform/storage/SaveStore.h"
#include "platform/text/Bidi.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/support/JsonPart.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::test::FirebaseTestServer;

const fs::path kSource = ZR_SOURCE_DIR;
const std::string kGameLevels = (kSource / "tests" / "fixtures" / "levels" / "game").string();
const std::string kSceneLevels = (kSource / "tests" / "fixtures" / "levels" / "scene").string();
constexpr const char* kEmail = "zada@example.com";
constexpr const char* kPassword = "pw-zada-3";

// The fixture catalogue of three short levels (each R R D), the third with a story line that the
// one-bubble presenter of "Level3" keeps until a tap.
constexpr const char* kThroughFixture =
    "wait-scene:Level1 R R D click:next R R D click:next tap R R D click:next wait-scene:Final";

struct SimRun {
  int status = -1;
  nlohmann::json json;
  std::string err;
};

class GameModeTest : public ::testing::Test {
 protected:
  GameModeTest() {
    server.add_account(kEmail, kPassword, "uid-zada", "Zada");
    std::ofstream(settings) << fmt::format(
        R"({{"database":{{"url":"{}","apiKey":"{}"}},"account":{{"email":"{}","password":"{}","authUrl":"{}","tokenUrl":"{}"}}}})",
        server.database_url(), FirebaseTestServer::kApiKey, kEmail, kPassword, server.auth_url(), server.token_url());
  }
  ~GameModeTest() override { game::GameManager::AA(game::GameAA{}); }

  // zadarevu-sim ARGS... --save-dir FOLDER; "{settings}" in an argument is the test server's file.
  SimRun sim(std::vector<std::string> args, const fs::path& save) {
    for (std::string& a : args)
      if (a == "{settings}") a = settings.string();
    args.insert(args.begin(), "zadarevu-sim");
    args.insert(args.end(), {"--save-dir", save.string()});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    SimRun r;
    r.status = game::sim::run_simulator(argv, out, err);
    r.err = err.str();
    if (r.status == 0) r.json = nlohmann::json::parse(out.str());
    return r;
  }

  zr_test::ScratchFolder scratch;
  fs::path settings = scratch.path() / "settings.json";
  FirebaseTestServer server;
};

struct Session {
  const char* name;
  std::vector<std::string> args;
  const char* folder;    // sessions naming the same folder play one after another on one device
  const char* expected;  // the part of the JSON that must come out
};

TEST_F(GameModeTest, RecordedSessionsPrintWhatThePlayerSaw) {
  const Session sessions[] = {
      {"a new player's intro, two levels, and the third with its first story line on screen",
       {"--game", "--moves", "wait-scene:Level1 wait:6 R D click:next wait:6 L D click:next"},
       "content",
       R"({"scene": "Level1", "currentLevelID": 2, "isDialogOn": true,
           "dialogLines": ["Welcome, little travellers. I am Zezad, keeper of the tiles."],
           "labels": {"levelName": "Level 3", "targetMoves": "3"},
           "achievements": ["signedIn", "firstLevel"],
           "leaderboards": [{"id": "levels", "score": 2}, {"id": "stars", "score": 6}, {"id": "medals", "score": 0}],
           "notifications": [{"title": "Test Message", "text": "Current Level: 0"},
                             {"title": "Test Message", "text": "Current Level: 1"},
                             {"title": "Test Message", "text": "Current Level: 2"}],
           "cloud": []})"},
      {"the fixture catalogue played to the closing scene",
       {"--game", "--levels-dir", kGameLevels, "--moves", kThroughFixture},
       "fixture",
       R"({"scene": "Final", "currentLevelID": 2, "labels": {"totalStars": "9", "totalMedals": "0"},
           "achievements": ["signedIn", "firstLevel", "levels6"],
           "leaderboards": [{"id": "levels", "score": 3}, {"id": "stars", "score": 9}, {"id": "medals", "score": 0}]})"},
      {"the finished player comes back to the last level, wins it again and watches the story",
       {"--game", "--levels-dir", kGameLevels, "--moves",
        "wait-scene:Level3 tap R R D click:next wait-scene:Final click:watchStory wait:12"},
       "fixture",
       R"({"scene": "IntroVideo", "currentLevelID": 0,
           "labels": {"Title": "Zada & Revu", "Tap": "Touch the screen to begin"}})"},
      {"the touch after the story goes on to the first level",
       {"--game", "--levels-dir", kGameLevels, "--moves",
        std::string(kThroughFixture) + " click:watchStory wait:19 tap"},
       "story after the end",
       R"({"scene": "Level1", "currentLevelID": 0, "labels": {"levelName": "Level 1"}})"},
      {"online: a new player signs in, finds no copy and writes one at every scene change",
       {"--game", "--levels-dir", kGameLevels, "--settings", "{settings}", "--moves", kThroughFixture},
       "online",
       R"({"scene": "Final",
           "cloud": [{"method": "POST", "status": 200}, {"method": "GET", "status": 200},
                     {"method": "PUT", "status": 200}, {"method": "PUT", "status": 200},
                     {"method": "PUT", "status": 200}]})"},
      {"online: the reinstall gets every record back in the intro and goes on at the last level",
       {"--game", "--levels-dir", kGameLevels, "--settings", "{settings}", "--moves", "wait-scene:Level3"},
       "reinstalled",
       R"({"scene": "Level3", "currentLevelID": 2,
           "levelProps": [{"id": 0, "stars": 3, "levelComplete": true}, {"id": 1, "stars": 3, "levelComplete": true},
                          {"id": 2, "stars": 3, "levelComplete": true}, {"id": 3, "levelUnlock": true,
                          "levelComplete": false}],
           "cloud": [{"method": "POST", "status": 200}, {"method": "GET", "status": 200}]})"},
      {"scene mode: the catalogue's third level has its story line",
       {"--scene", "--level", "2", "--moves", "wait:0.5"},
       "scene",
       R"({"scene": "Level1", "isDialogOn": true,
           "dialogLines": ["Welcome, little travellers. I am Zezad, keeper of the tiles."]})"},
      {"scene mode: the closing scene's buttons lead back to the levels and to the story",
       {"--scene", "--level", "2", "--levels-dir", kSceneLevels, "--moves", "R R D click:next click:back"},
       "closing",
       R"({"scene": "Level3", "panels": ["top", "bottom", "levelSelect", "dialogs"],
           "swipes": [{"accepted": true}, {"accepted": true}, {"accepted": true}, {"accepted": true},
                      {"token": "click:back", "accepted": true}]})"},
      {"scene mode: the story button of the closing scene",
       {"--scene", "--level", "2", "--levels-dir", kSceneLevels, "--moves", "R R D click:next click:watchStory wait:2"},
       "story",
       R"({"scene": "IntroVideo", "currentLevelID": 0})"},
  };
  std::map<std::string, zr_test::ScratchFolder> folders;
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    const fs::path save = folders[s.folder].path();
    const SimRun r = sim(s.args, save);
    ASSERT_EQ(r.status, 0) << r.err;
    zr_test::ExpectJsonPart(r.json, nlohmann::json::parse(s.expected), "");
  }
}

// A save the scene mode made is the player's save: the whole game's first-run set-up plays it
// at the next start instead of keeping it aside and starting over.
TEST_F(GameModeTest, TheWholeGamePlaysOnFromASaveTheSceneModeMade) {
  zr_test::ScratchFolder folder;
  SimRun r = sim({"--scene", "--level", "2", "--levels-dir", kSceneLevels, "--moves", "R R D"}, folder.path());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.json["showWin"], true);
  platform::LogCapture captured;
  r = sim({"--game", "--levels-dir", kSceneLevels, "--moves", "wait-scene:Level3"}, folder.path());
  ASSERT_EQ(r.status, 0) << r.err;
  zr_test::ExpectJsonPart(r.json, nlohmann::json::parse(R"({"scene": "Level3", "currentLevelID": 2,
      "levelProps": [{"id": 0, "levelUnlock": true}, {"id": 1, "levelUnlock": true},
                     {"id": 2, "levelComplete": true}, {"id": 3, "levelUnlock": true}]})"),
             "");
  EXPECT_FALSE(captured.contains("fresh data is created")) << r.err;
  for (const std::string& name : platform::SaveStore(folder.path()).entry_names())
    EXPECT_FALSE(name.starts_with("PL.")) << "kept aside: " << name;
}

TEST_F(GameModeTest, SceneModeSpeaksTheSavedLanguage) {
  struct Case {
    const char* language;
    std::string shadows;  // the settings panel's notice
  } cases[] = {
      {"English", "This device draws no shadows"},
      {"Spanish", "Este dispositivo no dibuja sombras"},
      {"Portuguese", "Este aparelho não desenha sombras"},
      {"Russian", "Это устройство не рисует тени"},
      {"French", "Cet appareil n'affiche pas d'ombres"},
      {"German", "Dieses Gerät zeichnet keine Schatten"},
      {"Italian", "Questo dispositivo non disegna ombre"},
      {"Japanese", "この端末は 影を 表示できません"},
      {"Korean", "이 기기는 그림자를 그리지 않아요"},
      {"Chinese", "此设备无法显示阴影"},
      {"Arabic", platform::prepare_rtl("هذا الجهاز لا يعرض الظلال")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    zr_test::ScratchFolder folder;
    {
      game::GameAA saved;
      saved.language = c.language;
      platform::SaveStore store(folder.path());
      ASSERT_TRUE(store.write_entry(game::DataManager::kEntry, game::DataManager::Encode(saved)));
    }
    const SimRun r = sim({"--scene", "--level", "0", "--levels-dir", kSceneLevels}, folder.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json["language"], c.language);
    EXPECT_EQ(r.json["labels"]["shadowSupport"], c.shadows);
  }
}

TEST_F(GameModeTest, BadInputIsOneLineNamingItAndTheSaveStaysAsItWas) {
  zr_test::ScratchFolder folder;
  ASSERT_EQ(sim({"--game", "--levels-dir", kGameLevels, "--moves", "wait-scene:Level1"}, folder.path()).status, 0);
  const auto entry = [&] { return platform::SaveStore(folder.path()).read_entry(game::DataManager::kEntry); };
  const auto before = entry();
  ASSERT_TRUE(before);
  const fs::path broken = scratch.path() / "broken.json";
  std::ofstream(broken) << "{\"database\": {\"url\": \"http://127.0.0.1:1\",";
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--game", "--moves", "wait-scene:Nowhere"}, "token 1 \"wait-scene:Nowhere\": no scene is named \"Nowhere\""},
      {{"--scene", "--level", "0", "--moves", "wait-scene:Level1"}, "token 1 \"wait-scene:Level1\": unknown token"},
      {{"--game", "--moves", "click:watchStory click:Back"}, "token 2 \"click:Back\": no button is named \"Back\""},
      {{"--game", "--settings", (scratch.path() / "none.json").string()}, "--settings \""},
      {{"--game", "--settings", broken.string()}, "broken.json"},
      {{"--game", "--levels-dir", (scratch.path() / "nowhere").string()}, "nowhere"},
      {{"--game", "--scene", "--level", "0"}, "--scene and --game exclude each other"},
      {{"--game", "--level", "3"}, "--level needs --scene"},
      {{"--level-file", "a.json", "--settings", "s.json"}, "--settings needs --scene or --game"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const SimRun r = sim(c.args, folder.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_EQ(entry(), before) << "nothing the refused runs were given reached the save";
}

}  // namespace
