// The world of the game-service tests: a save in a scratch folder, the main-thread queue, a
// catalogue of levels, and a games service that records what it is asked.
#pragma once

#include "game/services/GPSManager.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/online/GamesService.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/storage/SaveStore.h"
#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace game::test {

// Records every call; sign-ins succeed unless told otherwise. Answers come on the main thread.
class RecordingGamesService : public platform::GamesService {
 public:
  RecordingGamesService(platform::World& world, platform::MainThreadQueue& answers) : answers_(answers) {
    world.provide<platform::GamesService>(this);
  }

  bool accept_sign_in = true;
  std::vector<std::string> progress;                         // achievement ids, in report order
  std::vector<std::pair<std::string, std::int32_t>> scores;  // board, value
  std::vector<platform::AchievementState> unlocked_on_service;
  std::vector<std::string> screens;  // "achievements" / "leaderboards", in order shown
  std::vector<std::string> calls;    // everything, in order
  int sign_ins = 0;

  void authenticate(Done done) override {
    ++sign_ins;
    calls.push_back("authenticate");
    const bool ok = accept_sign_in;
    answers_.post([this, done, ok] {
      signed_in_ = ok;
      if (done) done(ok);
    });
  }
  bool authenticated() const override { return signed_in_; }
  std::string player_id() const override { return signed_in_ ? "player-1" : ""; }
  void sign_out() override { signed_in_ = false; }
  void report_progress(std::string_view id, double percent, Done) override {
    EXPECT_EQ(percent, 100.0);
    progress.emplace_back(id);
    calls.push_back("progress " + std::string(id));
  }
  void report_score(std::int32_t value, std::string_view board, Done) override {
    scores.emplace_back(std::string(board), value);
    calls.push_back(fmt::format("score {} {}", board, value));
  }
  void load_achievements(std::function<void(std::vector<platform::AchievementState>)> done) override {
    calls.push_back("load");
    answers_.post([this, done] { done(unlocked_on_service); });
  }
  void show_achievements_ui() override {
    screens.push_back("achievements");
    calls.push_back("screen achievements");
  }
  void show_leaderboard_ui() override {
    screens.push_back("leaderboards");
    calls.push_back("screen leaderboards");
  }
  void set_signed_in(bool on) { signed_in_ = on; }

 private:
  platform::MainThreadQueue& answers_;
  bool signed_in_ = false;
};

class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture() {
    platform::log::set_stderr(false);
    GameManager::AA(GameAA{});
    DataManager::SetStore(&store);
    GPSManager::accountUserId.reset();
    GPSManager::localUserId.reset();
  }
  ~ServicesFixture() override {
    GPSManager::accountUserId.reset();
    GPSManager::localUserId.reset();
    DataManager::SetStore(nullptr);
    GameManager::AA(GameAA{});
    platform::log::set_stderr(true);
  }

  // A catalogue of `count` levels named Level1-0, Level1-1, ...
  static void SetCatalogue(std::size_t count) {
    GameAA& aa = GameManager::AA();
    aa.levels.clear();
    for (std::size_t i = 0; i < count; ++i) {
      Level level;
      level.name = fmt::format("Level1-{}", i);
      aa.levels.push_back(level);
    }
  }

  static LevelProps Props(std::int32_t id, std::int32_t stars, bool complete) {
    LevelProps p;
    p.id = id;
    p.stars = stars;
    p.levelUnlock = true;
    p.levelComplete = complete;
    return p;
  }

  // Runs frames until `done` holds (bounded in wall time).
  bool RunUntil(const std::function<bool()>& done) { return platform::test::run_frames_until(world, done); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
  }

  platform::LogCapture captured;
  platform::test::ScratchFolder folder;
  platform::SaveStore store{folder.path()};
  platform::World world;
  platform::MainThreadQueue queue{world};
};

}  // namespace game::test
