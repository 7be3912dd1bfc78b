// Shared set-up of the decoration tests: a headless engine with a level in the game state.
#pragma once

#include "game/state/GameAA.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace decor_test {

class DecorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    game::GameAA fresh;
    fresh.levels.resize(1);
    fresh.currentLevelID = 0;
    game::GameManager::AA(std::move(fresh));
    engine = std::make_unique<platform::Engine>();
    host = std::make_unique<platform::HeadlessHost>(engine->world());
  }
  void TearDown() override {
    host.reset();
    engine.reset();
    platform::log::set_stderr(true);
  }
  platform::World& world() { return engine->world(); }
  // Frames for `seconds` at 60 fps.
  void run(double seconds) { host->run_seconds(seconds); }

  platform::LogCapture captured;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace decor_test
