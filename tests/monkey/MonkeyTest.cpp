// The input monkey in CI: three players, each a seeded walk of random events through the whole
// game against the local test server. A failing walk prints its seed and its events to replay
// (ZR_MONKEY_SEED=N ZR_MONKEY_EVENTS=M replays one, ZR_MONKEY_TRACE_FROM=K prints the state after
// each event from K on; ZR_MONKEY_SECONDS=S walks new seeds for that long, as scripts/soak.sh does).
#include "game/level/GameSession.h"
#include "platform/device/Log.h"
#include "platform/online/LocalGamesService.h"
#include "tests/monkey/Monkey.h"
#include "tests/online/FirebaseTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::test::FirebaseTestServer;

#ifdef ZR_MONKEY_SHORT
constexpr std::size_t kEventsAWalk = 2000;
#else
// Three walks of this many events: over 100,000 in all.
constexpr std::size_t kEventsAWalk = 34000;
#endif
// Events of a walk shown in a failure message (the whole walk goes to a file).
constexpr std::size_t kEventsShown = 80;

std::optional<unsigned long long> env_number(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::strtoull(v, nullptr, 10);
}

enum class Player { New, Finished, SignedOut };

class MonkeyTest : public ::testing::Test {
 protected:
  MonkeyTest() {
    platform::log::set_stderr(false);
    server.add_account("zada@example.com", "pw-monkey-1", "uid-zada", "Zada");
  }
  ~MonkeyTest() override { platform::log::set_stderr(true); }

  // settings.json for the test server; with the account's sign-in when `account`.
  std::filesystem::path Settings(bool account) {
    const std::filesystem::path file = scratch.path() / "settings.json";
    std::ofstream(file) << (account ? server.settings_json("zada@example.com", "pw-monkey-1") : server.settings_json());
    return file;
  }

  // A cloud copy with every level but the last won, the last current: the intro restores it, so
  // the walk reaches every level scene, the closing scene and the story.
  void PutFinishedCopy() {
    std::string records;
    for (int i = 0; i < 100; ++i)
      records += fmt::format(
          R"({}{{"id":{},"stars":2,"bestMoves":9,"lastMoves":9,"bestTime":5,"lastTime":5,"levelUnlock":true,"levelComplete":{}}})",
          i ? "," : "", i, i < 99 ? "true" : "false");
    const std::string player =
        platform::LocalGamesService::player_id_text(platform::LocalGamesService::machine_player_id());
    server.set_node(
        "users/uid-zada/" + player,
        fmt::format(R"({{"totalMedals":4,"availableHints":9,"levelProps":[{}],"adFree":false,"currentLevelID":99}})",
                    records));
  }

  // What every walk of a CI run must have reached, by default seed: the checks are worth what the
  // walk covers.
  void ExpectCovered(const monkey::MonkeyReport& report, const std::vector<std::string>& scenes,
                     const std::vector<std::string>& panels) {
    for (const std::string& scene : scenes) EXPECT_TRUE(report.scenes.contains(scene)) << "never in " << scene;
    for (const std::string& panel : panels) EXPECT_TRUE(report.panels.contains(panel)) << "never opened " << panel;
  }

  monkey::MonkeyReport Walk(Player player, std::uint64_t default_seed) {
    const std::uint64_t first_seed = env_number("ZR_MONKEY_SEED").value_or(default_seed);
    const std::size_t events = env_number("ZR_MONKEY_EVENTS").value_or(kEventsAWalk);
    const auto seconds = env_number("ZR_MONKEY_SECONDS");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(0));
    std::size_t walks = 0, total = 0;
    for (std::uint64_t seed = first_seed;; ++seed) {
      zr_test::ScratchFolder save;
      if (player == Player::Finished) PutFinishedCopy();
      game::GameSessionOptions options;
      options.saveFolder = save.path();
      options.settingsFile = Settings(player == Player::Finished);
      game::GameSession game(options);
      if (!game.start()) {
        ADD_FAILURE() << "the game did not start";
        return {};
      }
      monkey::MonkeyOptions walk{seed, events};
      // The finished player plays the last level often enough to reach the closing scene and the
      // story before it stumbles on the progress reset.
      if (player == Player::Finished) walk.solveWeight = 4;
      if (const auto from = env_number("ZR_MONKEY_TRACE_FROM")) walk.traceFrom = *from;
      monkey::Monkey walker(game, log, walk);
      const monkey::MonkeyReport report = walker.run();
      ++walks;
      total += report.events.size();
      if (!report) {
        const std::string file = fmt::format("monkey-seed-{}.txt", seed);
        std::ofstream(file) << report.replay(seed) << "\n";
        monkey::MonkeyReport tail = report;
        if (tail.events.size() > kEventsShown)
          tail.events.erase(tail.events.begin(), tail.events.end() - static_cast<std::ptrdiff_t>(kEventsShown));
        ADD_FAILURE() << tail.replay(seed) << "\n(the last " << tail.events.size() << " events; all of them in " << file
                      << ")";
        return report;
      }
      if (!seconds || std::chrono::steady_clock::now() >= end) {
        std::string scenes, panels;
        for (const std::string& s : report.scenes) scenes += s + " ";
        for (const std::string& p : report.panels) panels += p + " ";
        std::printf("monkey: %zu walks, %zu events; last walk: %zu swipes counted, %zu undos; scenes %s; panels %s\n",
                    walks, total, report.acceptedSwipes, report.undos, scenes.c_str(), panels.c_str());
        return report;
      }
    }
  }

  platform::LogCapture log;
  zr_test::ScratchFolder scratch;
  FirebaseTestServer server;
};

// The coverage is asked of the default walks only: another seed or a shorter walk goes elsewhere.
bool DefaultWalk() {
#ifdef ZR_MONKEY_SHORT
  return false;
#else
  return !std::getenv("ZR_MONKEY_SEED") && !std::getenv("ZR_MONKEY_EVENTS") && !std::getenv("ZR_MONKEY_SECONDS");
#endif
}

TEST_F(MonkeyTest, ANewPlayerThatTouchesEverything) {
  const monkey::MonkeyReport report = Walk(Player::New, 1);
  if (report && DefaultWalk())
    ExpectCovered(report, {"Intro", "Level1"},
                  {"PausePanel", "SettingsPanel", "AccountSheet", "LevelSelectPanel", "WinPanel", "GameOverPanel"});
}

TEST_F(MonkeyTest, AFinishedPlayerWithEveryLevelOpen) {
  const monkey::MonkeyReport report = Walk(Player::Finished, 1001);
  if (report && DefaultWalk()) ExpectCovered(report, {"Level2", "Level3", "Final", "IntroVideo"}, {"LevelSelectPanel"});
}

TEST_F(MonkeyTest, APlayerWhoTypesIntoTheAccountSheet) {
  const monkey::MonkeyReport report = Walk(Player::SignedOut, 2001);
  if (report && DefaultWalk()) ExpectCovered(report, {"Level1"}, {"SettingsPanel", "AccountSheet"});
}

}  // namespace
