// The whole game with its online services, headless through GameSession as the window plays it:
// the host's settings point at the local test server; a fresh install gets its cloud copy back in the intro and goes to
// that level's scene; a scene change writes the copy; the settings panel's account sheet signs in
// with typed text. With no settings, or no online services at all, the game plays offline.
#include "game/level/AccountPanel.h"
#include "game/level/GameSession.h"
#include "game/level/LevelOnline.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelsManager.h"
#include "game/level/PanelStack.h"
#include "game/services/AdsManager.h"
#include "game/services/GPSManager.h"
#include "game/services/OnlineServices.h"
#include "game/services/ServicePanels.h"
#include "game/startup/Intro.h"
#include "game/state/DataManager.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/online/OnlineTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

using namespace game;
using platform::LogLevel;
using platform::test::FirebaseTestServer;
using Route = FirebaseTestServer::Route;

namespace {

const std::filesystem::path kContent = std::filesystem::path(ZR_SOURCE_DIR) / "content";
constexpr const char* kEmail = "zada@example.com";
constexpr const char* kPassword = "pw-zada-1";
constexpr const char* kUserId = "uid-zada";
constexpr int kCopiedLevel = 40;  // "Level2-40" of the catalogue
constexpr int kCopiedHints = 7;
constexpr double kSceneSeconds = 30.0;
constexpr int kMostStoryLines = 20;

// A copy with the levels before `current` complete (two stars each) and `current` unlocked.
std::string CloudCopyJson(int current = kCopiedLevel) {
  std::string records;
  for (int i = 0; i <= current; ++i) {
    const bool done = i < current;
    records += fmt::format(
        R"({}{{"id":{},"stars":{},"bestMoves":{},"lastMoves":{},"bestTime":5,"lastTime":5,"levelUnlock":true,"levelComplete":{}}})",
        i == 0 ? "" : ",", i, done ? 2 : 0, done ? 4 : 0, done ? 4 : 0, done ? "true" : "false");
  }
  return fmt::format(R"({{"totalMedals":3,"availableHints":{},"levelProps":[{}],"adFree":false,"currentLevelID":{}}})",
                     kCopiedHints, records, current);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OnlineGameTest : public ::testing::Test {
 protected:
  OnlineGameTest() {
    platform::log::set_stderr(false);
    server.add_account(kEmail, kPassword, kUserId, "Zada");
  }
  ~OnlineGameTest() override {
    game.reset();  // leaves the game state, the sign-ins and the video fresh
    platform::log::set_stderr(true);
  }

  // settings.json in the data folder: the test server's addresses, and the account when asked.
  void WriteSettings(bool account) { WriteSettingsIn(folder.path(), account); }
  void WriteSettingsIn(const std::filesystem::path& dataFolder, bool account) {
    std::ofstream(dataFolder / platform::Settings::kFileName)
        << (account ? server.settings_json(kEmail, kPassword) : server.settings_json());
  }

  // Starts the game as the window host does: the host's online part (kept notifications, never a
  // desktop one), the intro first. Each frame waits for the online worker first, so the network
  // keeps step with the frames.
  void StartGame(bool withOnline = true) { StartGameIn(folder.path(), withOnline); }
  void StartGameIn(const std::filesystem::path& dataFolder, bool withOnline = true) {
    GameSessionOptions options;
    options.saveFolder = dataFolder;
    options.contentFolder = kContent;
    options.online = withOnline;
    options.networkReachable = true;
    game = std::make_unique<GameSession>(options);
    ASSERT_TRUE(game->start());
  }
  LevelSession& play() { return game->play(); }

  bool InLevelScene(const std::string& scene) {
    return play().run_until([&] { return play().scene() == scene && play().ready(); }, kSceneSeconds);
  }
  AccountPanel* Account() {
    platform::GameObject* settings = play().controller()->panels.settings.get();
    return settings ? settings->get_component<AccountPanel>() : nullptr;
  }
  void Type(std::string_view text) {
    play().engine().input().type_text(text);
    play().engine().input().type_submit();
    play().run_frames(2);
  }
  // Every line is information, but the level view's own line on the screen's shape.
  void ExpectOnlyInfoLines() {
    for (const platform::LogLine& line : captured.lines())
      if (line.level != LogLevel::Info && line.text.rfind("Aspect Ratio: ", 0) != 0) ADD_FAILURE() << line.text;
  }
  void ExpectNoSecretInTheLog() {
    for (const platform::LogLine& line : captured.lines())
      EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
  }

  platform::LogCapture captured;
  platform::test::ScratchFolder folder;
  FirebaseTestServer server;
  std::unique_ptr<GameSession> game;
};

TEST_F(OnlineGameTest, AFreshInstallGetsItsCopyBackInTheIntroAndASceneChangeWritesIt) {
  WriteSettings(true);
  StartGame();
  // The games service signs the local player in within the first frames; the copy waits under
  // that player's id.
  ASSERT_TRUE(play().run_until([] { return GPSManager::instance && GPSManager::instance->Authenticated(); }, 1.0));
  const std::string node = fmt::format("users/{}/{}", kUserId, GPSManager::instance->PlayerId());
  server.set_node(node, CloudCopyJson());

  ASSERT_TRUE(InLevelScene("Level2")) << "the copy's current level is Level2-40";
  EXPECT_TRUE(captured.contains(LogLevel::Info, fmt::format("Restore Data: {} {}", kCopiedLevel + 1, kCopiedHints)));
  const GameAA& aa = GameManager::AA();
  EXPECT_EQ(aa.currentLevelID, kCopiedLevel);
  ASSERT_EQ(aa.levelProps.size(), static_cast<std::size_t>(kCopiedLevel + 1));
  EXPECT_TRUE(aa.levelProps[39].levelComplete);
  EXPECT_EQ(aa.levelProps[39].stars, 2);
  EXPECT_EQ(aa.availableHints, kCopiedHints);
  EXPECT_EQ(aa.levels.size(), 100u) << "the catalogue stays the device's";
  EXPECT_EQ(play().store().get_int(Intro::kFirstPlayKey), 1);
  EXPECT_EQ(server.count(Route::Read), 1u);
  EXPECT_EQ(server.count(Route::Write), 0u);

  // The level select's way into a level: a scene change by name, which writes the copy first.
  GameManager::AA().availableHints = kCopiedHints + 2;
  play().world().send(*play().world().find(std::string(LevelsManager::kObjectName)), "LoadLevel");
  ASSERT_TRUE(play().run_until([&] { return captured.contains("Data Saved OK"); }, kSceneSeconds));
  EXPECT_EQ(server.count(Route::Write), 1u);
  const std::optional<std::string> written = server.node(node);
  ASSERT_TRUE(written);
  EXPECT_NE(written->find(fmt::format(R"("availableHints":{})", kCopiedHints + 2)), std::string::npos) << *written;
  EXPECT_NE(written->find(fmt::format(R"("currentLevelID":{})", kCopiedLevel)), std::string::npos) << *written;
  ASSERT_TRUE(InLevelScene("Level2"));
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  ExpectNoSecretInTheLog();
}

// The players with the most progress: winning the last level unlocks the closing scene's record,
// one past the catalogue, and the copy written on the way to the closing scene holds it. A new
// installation gets all of it back.
TEST_F(OnlineGameTest, AFinishedGameIsCopiedOnTheWayToTheClosingSceneAndRestoredOnANewInstall) {
  WriteSettings(true);
  StartGame();
  ASSERT_TRUE(play().run_until([] { return GPSManager::instance && GPSManager::instance->Authenticated(); }, 1.0));
  const std::string node = fmt::format("users/{}/{}", kUserId, GPSManager::instance->PlayerId());
  const int last = static_cast<int>(GameManager::AA().levels.size()) - 1;
  server.set_node(node, CloudCopyJson(last));
  ASSERT_TRUE(InLevelScene("Level3"));
  ASSERT_EQ(GameManager::AA().currentLevelID, last);

  // The solution, each story line that comes up on the way touched on.
  const std::vector<hint> solution = GameManager::AA().levels[static_cast<std::size_t>(last)].hints;
  for (std::size_t i = 0; i < solution.size(); ++i) {
    for (int lines = 0; GameManager::AA().isDialogOn && lines < kMostStoryLines; ++lines) play().tap();
    ASSERT_TRUE(play().swipe(solution[i].dir)) << "move " << i;
  }
  ASSERT_TRUE(play().controller()->isWinPanelShowed);
  play().wait(LevelSession::kWinPanelSeconds);
  ASSERT_TRUE(play().click("next"));
  ASSERT_TRUE(play().run_until([&] { return play().scene() == kFinalSceneName && play().ready(); }, kSceneSeconds));
  ASSERT_TRUE(play().run_until([&] { return captured.contains("Data Saved OK"); }, kSceneSeconds));
  const std::size_t records = static_cast<std::size_t>(last) + 2;
  ASSERT_EQ(GameManager::AA().levelProps.size(), records);
  const std::optional<std::string> written = server.node(node);
  ASSERT_TRUE(written);
  EXPECT_NE(written->find(fmt::format(R"({{"id":{},)", last + 1)), std::string::npos) << *written;

  // A new installation: a fresh data folder, the same player.
  game.reset();
  captured.clear();
  platform::test::ScratchFolder reinstalled;
  WriteSettingsIn(reinstalled.path(), true);
  StartGameIn(reinstalled.path());
  ASSERT_TRUE(InLevelScene("Level3"));
  EXPECT_TRUE(captured.contains(LogLevel::Info, fmt::format("Restore Data: {} {}", records, kCopiedHints)));
  EXPECT_FALSE(captured.contains("cloud copy refused"));
  const GameAA& aa = GameManager::AA();
  ASSERT_EQ(aa.levelProps.size(), records);
  EXPECT_TRUE(aa.levelProps[static_cast<std::size_t>(last)].levelComplete);
  EXPECT_TRUE(aa.levelProps.back().levelUnlock);
  EXPECT_EQ(aa.currentLevelID, last);
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  ExpectNoSecretInTheLog();
}

TEST_F(OnlineGameTest, WithNoSettingsTheIntroMovesOnOfflineAsBefore) {
  StartGame();
  ASSERT_TRUE(InLevelScene("Level1"));
  EXPECT_GE(play().world().clock().game_time(), Intro::kDefaultTimeShowingIntro);
  EXPECT_EQ(play().store().get_int(Intro::kFirstPlayKey), 1);
  ASSERT_EQ(GameManager::AA().levelProps.size(), 1u);
  EXPECT_TRUE(GameManager::AA().levelProps[0].levelUnlock);
  EXPECT_TRUE(server.seen().empty());
  EXPECT_FALSE(GPSManager::CanSaveCloudCopy());
  ExpectOnlyInfoLines();
}

TEST_F(OnlineGameTest, TheAccountSheetSignsInWithTypedTextAndKeepsNoPassword) {
  WriteSettings(false);  // the addresses, but no account: the player signs in in the game
  StartGame();
  ASSERT_TRUE(InLevelScene("Level1"));
  EXPECT_EQ(server.count(Route::SignIn), 0u);
  ASSERT_TRUE(play().click("pause"));
  ASSERT_TRUE(play().click("settings"));
  ASSERT_TRUE(play().click("account"));
  AccountPanel* account = Account();
  ASSERT_TRUE(account);
  ASSERT_TRUE(account->sheet->active_self());
  EXPECT_EQ(account->status(), AccountPanel::Status::Prompt);
  ASSERT_TRUE(account->email->focused()) << "the sheet opens ready for the e-mail";

  // A wrong password: refused, and the field is empty again.
  Type(kEmail);
  EXPECT_TRUE(account->password->focused()) << "Enter moves on to the password";
  Type("not-the-password");
  EXPECT_EQ(account->password->length(), 0u);
  ASSERT_TRUE(play().run_until([&] { return account->status() == AccountPanel::Status::Failed; }, 5.0));
  EXPECT_FALSE(GPSManager::accountUserId);

  // The right one, through the Sign in button.
  ASSERT_TRUE(account->password->focus());
  play().engine().input().type_text(kPassword);
  play().run_frames(1);
  std::string dots;
  for (std::size_t i = 0; i < std::strlen(kPassword); ++i) dots += "\u2022";
  EXPECT_EQ(account->password->label->text(), dots + "|") << "the field shows dots, never the password";
  ASSERT_TRUE(play().click("signIn"));
  ASSERT_TRUE(play().run_until([&] { return account->status() == AccountPanel::Status::SignedIn; }, 5.0));
  EXPECT_EQ(GPSManager::accountUserId, kUserId);
  EXPECT_EQ(account->password->length(), 0u);
  const std::string kept = ReadFile(folder.path() / platform::OnlineConfig::kTokenFileName);
  EXPECT_FALSE(kept.empty()) << "the sign-in is kept for the next start";
  EXPECT_EQ(kept.find(kPassword), std::string::npos);
  EXPECT_EQ(ReadFile(folder.path() / platform::Settings::kFileName).find(kPassword), std::string::npos);
  ExpectNoSecretInTheLog();

  // Closing the settings closes the sheet; the next scene change writes the copy.
  ASSERT_TRUE(play().click("closeAccount"));
  EXPECT_FALSE(account->sheet->active_self());
  ASSERT_TRUE(play().click("closeSettings"));
  play().world().send(*play().world().find(std::string(LevelsManager::kObjectName)), "LoadLevel");
  ASSERT_TRUE(play().run_until([&] { return captured.contains("Data Saved OK"); }, kSceneSeconds));
  EXPECT_EQ(server.count(Route::Write), 1u);

  // The next start signs in with the kept sign-in, no password asked for.
  game.reset();
  StartGame();
  ASSERT_TRUE(InLevelScene("Level1"));
  EXPECT_EQ(GPSManager::accountUserId, kUserId);
  EXPECT_EQ(server.count(Route::Refresh), 1u);
  EXPECT_EQ(server.count(Route::SignIn), 2u) << "the two in the sheet; none at this start";
  ExpectNoSecretInTheLog();
}

TEST_F(OnlineGameTest, TheLevelInterfaceOpensTheGamesScreensAndTheVideoOfferGrantsAHint) {
  StartGame();
  ASSERT_TRUE(InLevelScene("Level1"));
  GamesPanel* screens = play().world().find_component<GamesPanel>();
  ASSERT_TRUE(screens);
  ASSERT_TRUE(play().click("pause"));
  ASSERT_TRUE(play().click("leaderboards"));
  ASSERT_TRUE(screens->shown());
  EXPECT_EQ(screens->lines().front(), "Leaderboards");
  // The screen's parent lies dimmed under it: none of its buttons answers, covered by the card or not.
  for (const char* button : {"achievements", "settings", "resume", "reset"})
    EXPECT_FALSE(play().click(button)) << button << ": the pause panel waits until the screen is closed";
  const PanelStack* stack = level_panel_stack(play().world());
  ASSERT_TRUE(stack);
  const std::vector<platform::Button*> focus = stack->focus_buttons();
  ASSERT_EQ(focus.size(), 1u) << "the keyboard's focus walks the screen alone";
  EXPECT_EQ(focus.front()->object().name(), "Close");
  const platform::GameObject* shade = stack->shade.get();
  const platform::GameObject* pause = play().controller()->panels.pause.get();
  ASSERT_TRUE(shade && pause && pause->parent() == shade->parent());
  const auto& drawn = shade->parent()->children();  // in drawing order
  EXPECT_LT(std::find(drawn.begin(), drawn.end(), pause), std::find(drawn.begin(), drawn.end(), shade))
      << "the pause panel lies dimmed under the shade";
  play().back();
  EXPECT_FALSE(screens->shown()) << "the back key closes the screen first";
  EXPECT_TRUE(GameManager::AA().isPaused) << "and leaves the pause panel open under it";
  ASSERT_TRUE(play().click("achievements"));
  EXPECT_EQ(screens->lines().front(), "Achievements");
  screens->Close();
  play().run_frames(1);  // as after its button: the shade leaves the pause panel at the next frame
  ASSERT_TRUE(play().click("resume"));

  // Three restarts bring the hint offer, and with a video ready the video offer beside it.
  ASSERT_TRUE(play().run_until([] { return AdsManager::isAdAvailable; }, 5.0));
  LevelsManager& controller = *play().controller();
  for (int i = 0; i < controller.restartsToShowHint; ++i) ASSERT_TRUE(play().click("restart"));
  ASSERT_TRUE(controller.panels.ad->active_self());
  const int hints = GameManager::AA().availableHints;
  ASSERT_TRUE(play().click("adWatch"));
  VideoAdPanel* video = play().world().find_component<VideoAdPanel>();
  ASSERT_TRUE(video && video->shown());
  ASSERT_TRUE(play().run_until([&] { return GameManager::AA().availableHints == hints + 1; },
                               OnlineServices::kPromotionSeconds + 2.0));
  play().run_frames(2);
  EXPECT_FALSE(video->shown());
  EXPECT_FALSE(controller.panels.ad->active_self()) << "the offer hides once the hint is given";
  GameManager::AA(GameAA{});
  ASSERT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().availableHints, hints + 1) << "and the game is saved";
}

TEST_F(OnlineGameTest, WithoutOnlineServicesTheScenesPlayAndTheirControlsStayQuiet) {
  StartGame(false);
  ASSERT_TRUE(InLevelScene("Level1"));
  EXPECT_TRUE(GPSManager::instance) << "the scene has its manager, with no service to reach";
  ASSERT_TRUE(play().click("pause"));
  EXPECT_TRUE(play().click("leaderboards"));
  EXPECT_TRUE(play().click("achievements"));
  ASSERT_TRUE(play().click("settings"));
  EXPECT_FALSE(play().click("account")) << "with no online settings the settings offer no account";
  AccountPanel* account = Account();
  ASSERT_TRUE(account);
  // Opened all the same, the sheet says it is offline and signs nobody in.
  account->Open();
  play().run_frames(2);
  EXPECT_EQ(account->status(), AccountPanel::Status::Offline);
  Type(kEmail);
  Type(kPassword);
  EXPECT_EQ(account->status(), AccountPanel::Status::Offline);
  play().back();
  EXPECT_FALSE(account->sheet->active_self()) << "the back key closes the sheet first";
  EXPECT_TRUE(play().controller()->panels.settings.get()->active_self()) << "and leaves the settings open";
  EXPECT_FALSE(AdsManager::isAdAvailable);
  ExpectOnlyInfoLines();
  ExpectNoSecretInTheLog();
  EXPECT_TRUE(server.seen().empty());
}

}  // namespace
