// Shared set-up of the level-scene tests: the real level scenes in a headless engine with a save
// store in a scratch folder, a catalogue of levels, and helpers that click, swipe, tap and settle.
// One scene at a time: the game state and the sound manager are process-wide.
#pragma once

#include "game/audio/SoundClips.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/level/HandNewManager.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelsManager.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"
#include "game/state/DirectionTable.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/SwipeInjector.h"
#include "platform/storage/SaveStore.h"
#include "tests/gamescene/SceneFixture.h"
#include "tests/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scene_test {

inline game::Level level_file(const std::filesystem::path& relative) {
  auto level = game::read_level_file(std::filesystem::path(ZR_SOURCE_DIR) / relative);
  EXPECT_TRUE(level) << level.error;
  return level ? std::move(*level.level) : game::Level{};
}

// The board of the tests' small level (tests/fixtures/levels/menus/000.json): Zada starts on (0, 0, 0)
// and Revu on (0, 0, 2); "Right Right Down" wins; Up from the start walks Zada off the board.
inline game::Level small_level() {
  return level_file(std::filesystem::path("tests") / "fixtures" / "levels" / "menus" / "000.json");
}

class LevelSceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFps = 60.0;

  void SetUp() override {
    platform::log::set_stderr(false);
    game::GameManager::AA(game::GameAA{});
    game::AdsManager::isAdAvailable = false;
    game::add_placeholder_sounds(engine.audio().bank());
    game::DataManager::SetStore(&store);
    game::register_level_scenes(engine.scenes());
  }
  void TearDown() override {
    engine.world().clear();
    game::DataManager::SetStore(nullptr);
    game::AdsManager::isAdAvailable = false;
    game::GameManager::AA(game::GameAA{});
    platform::log::set_stderr(true);
  }

  // Saves a game state whose catalogue is `levels` with every level up to `current` unlocked, loads
  // the current level's scene and runs until the controller has wired its buttons and the swipe
  // input takes moves. `prepare` may change the state before it is saved.
  void open(std::vector<game::Level> levels, int current, const std::function<void(game::GameAA&)>& prepare = {}) {
    game::GameAA aa;
    aa.levels = std::move(levels);
    for (int i = 0; i <= current; ++i) {
      game::LevelProps p;
      p.id = i;
      p.levelUnlock = true;
      aa.levelProps.push_back(p);
    }
    aa.currentLevelID = current;
    aa.availableHints = 3;
    aa.language = "English";
    if (prepare) prepare(aa);
    game::GameManager::AA(aa);
    ASSERT_TRUE(game::DataManager::Save());
    engine.scenes().load(std::string(game::scene_of(aa.levels[static_cast<std::size_t>(current)].name)));
    ASSERT_TRUE(run_until(
        [this] {
          const game::ScreenGesture* swipes = world().find_component<game::ScreenGesture>();
          const game::LevelsManager* c = world().find_component<game::LevelsManager>();
          const game::PlayerController* z = game::TileManager::ZadaController();
          const game::PlayerController* r = game::TileManager::RevuController();
          return c && c->IsStarted() && swipes && swipes->initMove && z && r && z->isReady && r->isReady;
        },
        10.0));
    engine.recording()->clear();
  }

  bool run_until(const std::function<bool()>& done, double seconds) {
    const int limit = static_cast<int>(std::ceil(seconds * kFps));
    for (int i = 0; i < limit; ++i) {
      host.run_frames(1);
      if (done()) return true;
    }
    return done();
  }
  void wait(double seconds) { host.run_frames(static_cast<int>(std::lround(seconds * kFps))); }

  // The board is at rest (delayed calls of the interface may wait on).
  bool board_settled() {
    const game::TileManager* board = controller().tileManager.get();
    return !board || board->IsSettled();
  }

  // A swipe through the touch path, then frames until the board is still; true when it counted.
  bool swipe(game::MoveDir dir) {
    const int before = state().moves;
    platform::Swipe s;
    s.angle_degrees = game::kSwipeAngle.at(dir, 0.0f);
    EXPECT_TRUE(platform::inject_swipe(engine.input(), s));
    host.run_frames(platform::frames_of(s) + 1);
    run_until([this] { return board_settled(); }, 10.0);
    return state().moves > before;
  }
  void tap() {
    platform::inject_tap(engine.input());
    host.run_frames(3);
  }
  bool click(std::string_view name) {
    const bool clicked = engine.ui().click(name);
    host.run_frames(1);
    return clicked;
  }

  game::LevelsManager& controller() { return *world().find_component<game::LevelsManager>(); }
  game::HandNewManager& hand() { return *world().find_with_tag("Hand")->get_component<game::HandNewManager>(); }
  game::GameAA& state() { return game::GameManager::AA(); }
  platform::World& world() { return engine.world(); }
  float time_scale() { return world().clock().time_scale(); }
  bool shown(const platform::ObjRef& panel) { return panel && panel->active_self(); }
  std::vector<std::string> sounds() { return engine.recording()->played_clips(); }

  platform::LogCapture captured;
  game::test::ScratchFolder folder;
  platform::SaveStore store{folder.path()};
  platform::Engine engine;
  platform::HeadlessHost host{engine.world()};
};

}  // namespace scene_test
