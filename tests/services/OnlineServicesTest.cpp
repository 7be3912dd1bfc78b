// The host's bundle of online services end to end against the local test server: a fresh install
// gets the progress back, a scene change writes it, the panels show the player's state, a video
// grants a hint, a level start posts a notification; and with no settings the game plays offline.
#include "game/services/AdsManager.h"
#include "game/services/CloudCopy.h"
#include "game/services/GPSManager.h"
#include "game/services/IntroOnlineServices.h"
#include "game/services/NotificationManager.h"
#include "game/services/OnlineServices.h"
#include "game/services/ServicePanels.h"
#include "platform/device/Random.h"
#include "platform/device/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/services/ServicesFixture.h"

#include <cstdlib>
#include <fstream>

using namespace game;
using platform::LogLevel;
using platform::test::FirebaseTestServer;

namespace {

// Drives the whole OnlineServices bundle, built on a scratch save folder, against an account and
// database server run by the fixture. A test that needs the network calls UseServer before Make,
// since the bundle is built from the settings as they then stand; the others run the same bundle
// on the defaults. AddOnlineSceneParts then puts the panels and managers on a canvas, and stepping
// frames lets them start and lets queued answers arrive. Results are read from GameManager::AA,
// the server's nodes, the panels and the captured log.
constexpr const char* kCopy =
    R"({"totalMedals":2,"availableHints":4,"levelProps":[)"
    R"({"id":0,"stars":3,"bestMoves":5,"lastMoves":6,"bestTime":12.5,"lastTime":14.25,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":1,"stars":0,"bestMoves":0,"lastMoves":0,"bestTime":0,"lastTime":0,"levelUnlock":true,"levelComplete":false}],)"
    R"("adFree":true,"currentLevelID":1})";

// Joins the game's definitions with the online layer's, so that one Settings object knows the keys
// of both.
std::vector<platform::SettingDefinition> AllSpecs() {
  std::vector<platform::SettingDefinition> definitions = platform::game_setting_definitions();
  for (platform::SettingDefinition& s : platform::online_setting_definitions()) definitions.push_back(std::move(s));
  return definitions;
}

class OnlineServicesTest : public test::ServicesFixture {
 protected:
  OnlineServicesTest() {
    // Never a real desktop notification from a test.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    server.add_account("zada@example.com", "pw-1", "uid-zada", "Zada");
    // Has to come before the hints are filled in: SetCatalogue clears the level list and builds
    // new entries.
    SetCatalogue(5);
    GameAA& aa = GameManager::AA();
    for (Level& level : aa.levels) level.hints = {hint{MoveDir::Right}, hint{MoveDir::Up}};
  }

  // A failed ASSERT returns from this helper only; the test is marked as failed but its body
  // carries on.
  void UseServer() { ASSERT_TRUE(settings.load_text(server.settings_json(), "settings.json")); }

  // The world and the bundle get the same settings object. The caller owns the bundle as a local
  // of the test body, so it is destroyed before the fixture's store and world.
  std::unique_ptr<OnlineServices> Make() {
    world.provide<platform::Settings>(&settings);
    return std::make_unique<OnlineServices>(world, settings, store,
                                            OnlineServicesOptions{folder.path(), folder.path() / "content"});
  }

  FirebaseTestServer server;
  platform::Settings settings{AllSpecs()};
  // Declared in the derived fixture, so it is built after the base's world and destroyed before
  // it.
  platform::Random random{world, 7};
};

TEST_F(OnlineServicesTest, AFreshInstallGetsItsProgressBackAndEverySceneChangeWritesIt) {
  UseServer();
  auto online = Make();
  IntroOnlineServices intro(world);
  platform::GameObject& canvas = world.create("Canvas");
  AddOnlineSceneParts(world, canvas);
  Frames(2);  // the games service signs in
  ASSERT_TRUE(intro.Authenticated());
  // Read only after the games service has signed in, because the id is part of the path of the
  // player's node.
  const std::string player = intro.PlayerId();
  ASSERT_FALSE(player.empty());
  // Seeds the node named by account id and player id, the same pair LoadCloudCopy is given below.
  // The copy holds two level entries and current level 1, which the checks after loading look for.
  server.set_node("users/uid-zada/" + player, kCopy);

  std::string userId;
  // The answer comes through the callback during later frames, so userId stays empty until then
  // and serves as the signal to wait on.
  intro.SignIn("zada@example.com", "pw-1", [&](const std::string& id) { userId = id; });
  ASSERT_TRUE(RunUntil([&] { return !userId.empty(); }));
  intro.LoadCloudCopy(userId, player);
  ASSERT_TRUE(RunUntil([&] { return captured.contains("Task Completed Correctly"); }));
  EXPECT_EQ(GameManager::AA().levelProps.size(), 2u);
  EXPECT_EQ(GameManager::AA().currentLevelID, 1);

  // Differs from the 4 hints in the seeded copy, so finding 9 on the server proves that the save
  // replaced the node.
  GameManager::AA().availableHints = 9;
  ASSERT_TRUE(GPSManager::CanSaveCloudCopy());
  GPSManager::DataBase_Save();
  ASSERT_TRUE(RunUntil([&] { return captured.contains("Data Saved OK"); }));
  EXPECT_NE(server.node("users/uid-zada/" + player)->find(R"("availableHints":9)"), std::string::npos);
  // Only the refresh token is kept.
  std::ifstream kept(folder.path() / "account.json");
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(text.find("pw-1"), std::string::npos);
}

TEST_F(OnlineServicesTest, TheScreensSpeakThePlayersLanguageWithTheirNumbersAndRanks) {
  platform::Localization texts(world);
  // Loads the real text files from the source tree, not the scratch folder, so a change to the
  // Spanish wording there has to be matched in the lines expected below.
  texts.load_folder(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "text");
  texts.set_language("Spanish");
  auto online = Make();
  platform::GameObject& canvas = world.create("Canvas");
  OnlineSceneParts parts = AddOnlineSceneParts(world, canvas);
  GameManager::AA().levelProps = {Props(0, 3, true)};
  Frames(2);
  parts.gps->ShowAchievementsUI();
  // Kept as a copy, because ShowLeaderboardUI refills the same panel.
  const std::vector<std::string> lines = parts.gamesPanel->lines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Logros");
  EXPECT_EQ(lines[1], "[x] Bienvenida: Inicia sesión en el servicio de juegos");
  EXPECT_EQ(lines[4], "[ ] Buenos amigos: Completa 5 niveles") << "the rule's number in the words";
  EXPECT_EQ(lines[18], "[ ] Juntos por fin: Completa todos los niveles");
  parts.gps->ShowLeaderboardUI();
  EXPECT_EQ(parts.gamesPanel->lines()[0], "Clasificaciones");
  EXPECT_EQ(parts.gamesPanel->lines()[1], "Niveles completados: 1");
  Frames(1);  // the achievements' rows go at the end of the frame
  // Looked up only after that frame: until the old rows are gone, the name could still find one of
  // the achievements' rows.
  const platform::GameObject* first = world.find("Row0");
  ASSERT_TRUE(first);
  const auto* detail = first->find_descendant("Detail")->get_component<platform::Text>();
  // Rank, player and value: the single completed level gives 1.
  EXPECT_EQ(detail->text(), "#1  Tú  1") << "the local board: this player, first";
}

TEST_F(OnlineServicesTest, TheScreensVideoAndNotificationWorkOnTheDesktop) {
  auto online = Make();
  platform::GameObject& canvas = world.create("Canvas");
  OnlineSceneParts parts = AddOnlineSceneParts(world, canvas);
  platform::GameObject& offer = world.create("AdOffer");
  platform::Button& watch = world.create("Watch", &offer).add_component<platform::Button>();
  // The test wires the offer's button, panel and close button itself, before the first frame,
  // because that is when the parts start.
  parts.ads->button = watch.ref_as(&watch);
  parts.ads->panel = offer.ref();
  parts.ads->closeButton = world.create("AdClose", &offer).ref();
  // Level 0 is complete with three stars; level 1 is unlocked, unfinished and current. Ids count
  // from 0, so the video's caption names level 2.
  GameManager::AA().levelProps = {Props(0, 3, true), Props(1, 0, false)};
  GameManager::AA().currentLevelID = 1;
  GameManager::AA().availableHints = 0;
  Frames(2);  // starts, the games service's sign-in and first pass

  parts.gps->ShowAchievementsUI();
  ASSERT_TRUE(parts.gamesPanel->shown());
  const std::vector<std::string> lines = parts.gamesPanel->lines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Achievements");
  EXPECT_EQ(lines[1], "[x] Welcome: Sign in to the games service");
  EXPECT_EQ(lines[2], "[x] First meeting: Complete a level");
  // Stays open although level 0 has three stars: stars alone do not earn the medal.
  EXPECT_EQ(lines[3], "[ ] First medal: Beat a level's target");
  parts.gps->ShowLeaderboardUI();
  // Totals over both entries: one of the two is complete, and 3 + 0 stars make 3.
  EXPECT_EQ(parts.gamesPanel->lines()[1], "Completed levels: 1");
  EXPECT_EQ(parts.gamesPanel->lines()[2], "Stars: 3");

  // The replay of the current level's solution is the only clip (no intro video on disk).
  platform::test::run_frames_until(world, [] { return AdsManager::isAdAvailable; });
  // The wait above is bounded in wall time, so this is what reports a clip that never became
  // ready.
  ASSERT_TRUE(AdsManager::isAdAvailable);
  EXPECT_FALSE(online->promotion().is_ready());
  watch.click();
  Frames(1);
  ASSERT_TRUE(parts.videoPanel->shown());
  EXPECT_EQ(parts.videoPanel->caption(), "The way through level 2") << "what the video shows, in words";
  EXPECT_EQ(parts.videoPanel->countdown(), "Your hint in 5 s");
  EXPECT_FALSE(parts.videoPanel->skipButton()->object().active_self());
  // 240 frames at 1/60 s are 4 s; with the frame after the click that is just over 4 of the 5 s.
  // The skip button, hidden at first, must be there before the countdown runs out.
  for (int i = 0; i < 60 * 4; ++i) Frames(1);
  ASSERT_TRUE(parts.videoPanel->skipButton()->object().active_self());
  parts.videoPanel->skipButton()->click();
  Frames(2);
  EXPECT_FALSE(parts.videoPanel->shown());
  // Skipping once the button is offered still earns the reward: 0 hints become 1.
  EXPECT_EQ(GameManager::AA().availableHints, 1);

  parts.notifications->SendNotification({"Test Message", "Current Level: 1", "icon_small", "icon_large", 0});
  Frames(1);
  EXPECT_TRUE(captured.contains(LogLevel::Info, ".Title: Test Message"));
}

TEST_F(OnlineServicesTest, WithNoSettingsTheGamePlaysOfflineWithoutAnError) {
  // UseServer is not called, so the settings keep their defaults.
  auto online = Make();
  IntroOnlineServices intro(world);
  platform::GameObject& canvas = world.create("Canvas");
  AddOnlineSceneParts(world, canvas);
  Frames(2);
  bool signedIn = false;
  intro.SignIn("", "", [&](const std::string&) { signedIn = true; });
  // Gives a queued answer time to arrive, so the check shows that the callback is not called at
  // all, not even with an empty id.
  Frames(3);
  EXPECT_FALSE(signedIn);
  EXPECT_FALSE(GPSManager::CanSaveCloudCopy());
  EXPECT_TRUE(intro.Authenticated()) << "the local games service needs no network";
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  // The fixture's server is running here too, so an empty list means that nothing contacted it.
  EXPECT_EQ(server.seen().size(), 0u);
}

TEST_F(OnlineServicesTest, MessagingEventsReachTheIntrosHandlersWithoutTheToken) {
  auto online = Make();
  IntroOnlineServices intro(world);
  int tokens = 0;
  std::string sender;
  // The token handler takes no argument: the intro learns that a token came, not what it is.
  intro.ListenForMessages([&] { ++tokens; }, [&](const std::string& from) { sender = from; });
  // No frame is run after the two deliveries, so the handlers have to be called within the deliver
  // calls themselves.
  online->messaging().deliver_token("secret-registration-token");
  online->messaging().deliver_message({"news@zadarevu", "hello"});
  EXPECT_EQ(tokens, 1);
  EXPECT_EQ(sender, "news@zadarevu");
  for (const platform::LogLine& line : captured.lines())
    EXPECT_EQ(line.text.find("secret-registration-token"), std::string::npos);
}

}  // namespace
