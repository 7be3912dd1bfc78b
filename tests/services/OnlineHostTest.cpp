// The host's online part on its own: settings.json read from the data folder with the online
// layer's keys, offline without a save, and nothing left in the world once it is gone.
#include "game/services/OnlineHost.h"
#include "game/services/OnlineServices.h"
#include "game/startup/IntroOnline.h"
#include "platform/online/OnlineService.h"
#include "platform/online/RewardedVideo.h"
#include "tests/services/ServicesFixture.h"

#include <cstdlib>
#include <fstream>

using namespace game;
using platform::LogLevel;

namespace {

// Builds an OnlineHost on a scratch data folder and checks both ends of its life: what the
// constructor makes of settings.json, and that the destructor takes it out of the world again.
// Settings are written before the host is constructed, because they are read there. Inner blocks
// end a host's life mid-test, so the world and the captured log can be examined afterwards.
class OnlineHostTest : public test::ServicesFixture {
 protected:
  OnlineHostTest() {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a host
  // reads it.
  void WriteSettings(const std::string& text) { std::ofstream(folder.path() / "settings.json") << text; }
  OnlineHostOptions Options() const { return {folder.path(), folder.path() / "content"}; }
};

TEST_F(OnlineHostTest, TheSettingsFileReachesTheOnlineServicesAndTheHostTakesThemAwayAgain) {
  WriteSettings(R"({"database":{"url":"http://127.0.0.1:9/","apiKey":"k-1"},)"
                R"("account":{"authUrl":"http://127.0.0.1:9/auth/","tokenUrl":"http://127.0.0.1:9/token"}})");
  {
    OnlineHost host(world, &store, Options());
    ASSERT_EQ(world.find_service<platform::Settings>(), &host.settings());
    ASSERT_TRUE(host.services());
    const platform::OnlineConfig& config = host.services()->online().config();
    EXPECT_TRUE(config.configured());
    // The slash ending authUrl in the file is dropped; tokenUrl has none and comes back unchanged.
    EXPECT_EQ(config.auth_url, "http://127.0.0.1:9/auth");
    EXPECT_EQ(config.token_url, "http://127.0.0.1:9/token");
    EXPECT_EQ(config.database_url, "http://127.0.0.1:9");
    EXPECT_EQ(config.token_file, folder.path() / "account.json");
    EXPECT_TRUE(world.find_service<IntroOnline>());
    // Left in the world on purpose: the host's destructor has to clear it.
    world.create("Scene");
  }
  EXPECT_TRUE(world.roots().empty()) << "the world was cleared while the services were there";
  EXPECT_FALSE(world.find_service<platform::Settings>());
  EXPECT_FALSE(world.find_service<platform::OnlineService>());
  EXPECT_FALSE(world.find_service<platform::GamesService>());
  EXPECT_FALSE(world.find_service<platform::VideoAdSources>());
  EXPECT_FALSE(world.find_service<IntroOnline>());
  // Checked after the host has gone, so its shutdown lines are covered too.
  for (const platform::LogLine& line : captured.lines()) EXPECT_EQ(line.text.find("k-1"), std::string::npos);
}

TEST_F(OnlineHostTest, WithoutASaveOrWithABrokenFileTheGamePlaysOfflineOnTheDefaults) {
  {
    OnlineHost host(world, nullptr, Options());
    EXPECT_FALSE(host.services());
    EXPECT_FALSE(world.find_service<platform::OnlineService>());
    EXPECT_TRUE(captured.contains(LogLevel::Info, "online: the game does not save on this device; it plays offline"));
  }
  // The text stops where the apiKey value should begin, so parsing fails.
  WriteSettings(R"({"database": {"url": "https://x.example", "apiKey": )");
  OnlineHost host(world, &store, Options());
  // The capture spans the whole test, so the count also shows that the host without a store logged
  // no error.
  EXPECT_EQ(captured.count(LogLevel::Error), 1u) << "one line for the text that is not JSON";
  ASSERT_TRUE(host.services());
  EXPECT_FALSE(host.services()->online().configured()) << "all defaults: the account and the copy stay off";
  OnlineHost none(world, nullptr, OnlineHostOptions{});
  EXPECT_EQ(none.settings().database_url(), "");
}

}  // namespace
