// The simulator's game and scene modes beyond what a recorded session shows (the sessions
// themselves are tests/sessions/*.json): a save the scene mode made plays on in the whole game,
// the scene mode speaks the saved language, and bad input is refused in one line with the save
// left alone.
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/device/Log.h"
#include "platform/storage/SaveStore.h"
#include "platform/text/Bidi.h"
#include "tests/support/JsonPart.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimulatorRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the simulator on a save folder and checks its exit status, its JSON and its error text. The
// folder is what links one run to the next: a test writes a save or lets a first run make it, then
// starts another run on the same folder. Folders are made per test, or per language, so that no
// save leaks into another case. The game state is global to the process and is reset when the
// fixture goes away.
const fs::path kSource = ZR_SOURCE_DIR;
const std::string kGameLevels = (kSource / "tests" / "fixtures" / "levels" / "game").string();
const std::string kSceneLevels = (kSource / "tests" / "fixtures" / "levels" / "scene").string();

using SimRun = zr_test::SimulatorRun;

class GameModeTest : public ::testing::Test {
 protected:
  ~GameModeTest() override { game::GameManager::AA(game::GameAA{}); }

  // zadarevu-sim ARGS... --save-dir FOLDER.
  static SimRun sim(std::vector<std::string> args, const fs::path& save) {
    args.insert(args.end(), {"--save-dir", save.string()});
    return zr_test::run_simulator(std::move(args));
  }

  // Holds input files such as a broken settings file, apart from the save folders the tests make
  // for themselves.
  zr_test::ScratchFolder scratch;
};

// A save the scene mode made is the player's save: the whole game's first-run set-up plays it
// at the next start instead of keeping it aside and starting over.
TEST_F(GameModeTest, TheWholeGamePlaysOnFromASaveTheSceneModeMade) {
  zr_test::ScratchFolder folder;
  SimRun r = sim({"--scene", "--level", "2", "--levels-dir", kSceneLevels, "--moves", "R R D"}, folder.path());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.json["showWin"], true);
  // Has to be in place before the second run, whose log is searched below.
  platform::LogCapture captured;
  r = sim({"--game", "--levels-dir", kSceneLevels, "--moves", "wait-scene:Level3"}, folder.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The won level, id 2, is complete and the one after it, id 3, is unlocked, which the second run
  // can only know from the save.
  zr_test::ExpectJsonPart(r.json, nlohmann::json::parse(R"({"scene": "Level3", "currentLevelID": 2,
      "levelProps": [{"id": 0, "levelUnlock": true}, {"id": 1, "levelUnlock": true},
                     {"id": 2, "levelComplete": true}, {"id": 3, "levelUnlock": true}]})"),
                          "");
  EXPECT_FALSE(captured.contains("fresh data is created")) << r.err;
  // An entry whose name starts with "PL." would be the old save set aside.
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
      // The inner block closes the store before the simulator opens the same folder.
      game::GameAA saved;
      saved.language = c.language;
      platform::SaveStore store(folder.path());
      ASSERT_TRUE(store.write_entry(game::DataManager::kEntry, game::DataManager::Encode(saved)));
    }
    const SimRun r = sim({"--scene", "--level", "0", "--levels-dir", kSceneLevels}, folder.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json["language"], c.language);
    // The Arabic text was passed through prepare_rtl because the label holds the prepared form;
    // the other languages are compared as written.
    EXPECT_EQ(r.json["labels"]["shadowSupport"], c.shadows);
  }
}

TEST_F(GameModeTest, BadInputIsOneLineNamingItAndTheSaveStaysAsItWas) {
  zr_test::ScratchFolder folder;
  ASSERT_EQ(sim({"--game", "--levels-dir", kGameLevels, "--moves", "wait-scene:Level1"}, folder.path()).status, 0);
  // Opens the store anew at each call, so both readings come from the folder and not from an
  // object kept in memory.
  const auto entry = [&] { return platform::SaveStore(folder.path()).read_entry(game::DataManager::kEntry); };
  const auto before = entry();
  // Without a save here, the comparison at the end would hold between two missing entries and
  // prove nothing.
  ASSERT_TRUE(before);
  const fs::path broken = scratch.path() / "broken.json";
  // The JSON stops after a comma, so it cannot be parsed.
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
  // Every case runs on the same save folder, so a change made by one of them still shows in the
  // final comparison.
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const SimRun r = sim(c.args, folder.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    // The first line break must be the last character. Empty error text would pass this line, as
    // size() - 1 then wraps round to npos, but the search above it fails in that case.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_EQ(entry(), before) << "nothing the refused runs were given reached the save";
}

}  // namespace
