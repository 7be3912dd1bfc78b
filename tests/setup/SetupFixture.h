// A headless engine with a save store in a scratch folder, handed to DataManager, for the first-run
// and catalogue tests; the game state is reset around each test.
#pragma once

#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/storage/SaveStore.h"
#include "tests/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {

class SetupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    GameManager::AA(GameAA{});
    engine_->device().set_locale("en_GB.UTF-8");
    DataManager::SetStore(store_.get());
  }
  void TearDown() override {
    engine_->world().clear();
    DataManager::SetStore(nullptr);
    GameManager::AA(GameAA{});
    platform::log::set_stderr(true);
  }

  // Closes and opens the save again, as a new start of the game does.
  void restart_game() {
    DataManager::SetStore(nullptr);
    store_.reset();
    store_ = std::make_unique<platform::SaveStore>(scratch_.path());
    DataManager::SetStore(store_.get());
    GameManager::AA(GameAA{});
  }

  platform::SaveStore& store() { return *store_; }
  platform::World& world() { return engine_->world(); }
  platform::Engine& engine() { return *engine_; }
  void run_frames(int n) { host_.run_frames(n); }

  ScratchFolder scratch_{fast_scratch_base()};
  std::unique_ptr<platform::SaveStore> store_ = std::make_unique<platform::SaveStore>(scratch_.path());
  platform::LogCapture log_;
  std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>();
  platform::HeadlessHost host_{engine_->world()};
};

}  // namespace game::test
