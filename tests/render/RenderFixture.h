// The render tests' test bed: a world with its render settings, log lines captured and kept off
// the terminal.
#pragma once

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace platform::test {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override {
    world.clear();
    log::set_stderr(true);
  }
  LogCapture captured;
  World world;
  RenderSettings render{world};
};

}  // namespace platform::test
