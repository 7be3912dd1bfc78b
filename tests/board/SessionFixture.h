// Shared set-up of the board scenario tests: a play session on a small level file or JSON text.
#pragma once

#include "game/board/PlaySession.h"
#include "game/state/LevelFile.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace board_test {

inline std::filesystem::path fixture(std::string_view name) {
  return std::filesystem::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "board" / name;
}

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    session.reset();
    platform::log::set_stderr(true);
  }

  // Opens the fixture level and runs the session up to the first swipe it takes.
  game::PlaySession& open(std::string_view file, game::SessionOptions options = {}) {
    auto level = game::read_level_file(fixture(file));
    EXPECT_TRUE(level) << level.error;
    return start(level ? std::move(*level.level) : game::Level{}, options);
  }
  game::PlaySession& open_json(std::string_view json, game::SessionOptions options = {}) {
    auto level = game::parse_level_json(json, "inline level");
    EXPECT_TRUE(level) << level.error;
    return start(level ? std::move(*level.level) : game::Level{}, options);
  }

  platform::LogCapture captured;
  std::unique_ptr<game::PlaySession> session;

 private:
  game::PlaySession& start(game::Level level, game::SessionOptions options) {
    session = std::make_unique<game::PlaySession>(std::move(level), options);
    EXPECT_TRUE(session->start());
    return *session;
  }
};

// Positions compare to a hundredth, as the simulator prints them.
inline ::testing::AssertionResult near(const platform::Vec3& actual, const platform::Vec3& expected,
                                       float tolerance = 0.005f) {
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace board_test
