// Shared set-up of the board, character and swipe scenario tests: a play session on a small level
// file (tests/fixtures/levels/board) or JSON text, and touch helpers for hand-made gestures.
#pragma once

#include "game/board/PlaySession.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/state/LevelFile.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeInjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace board_test {

inline std::filesystem::path fixture(std::string_view name) {
  return std::filesystem::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "board" / name;
}

// Read as a record: some boards break the playable-level rules on purpose, to show how the board
// copes with a level that reaches it by another way than a level file.
inline game::Level load_level(std::string_view name) {
  auto level = game::read_level_file(fixture(name), game::LevelFileRules::Record);
  EXPECT_TRUE(level) << level.error;
  return level ? std::move(*level.level) : game::Level{};
}

// Positions compare to a thousandth.
inline ::testing::AssertionResult near(const platform::Vec3& actual, const platform::Vec3& expected,
                                       float tolerance = 0.001f) {
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline std::size_t count_of(const std::vector<std::string>& names, std::string_view name) {
  return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    session.reset();
    platform::log::set_stderr(true);
  }

  // Opens the fixture level and runs the session up to the first swipe it can take.
  game::PlaySession& open(std::string_view file, game::SessionOptions options = {}) {
    return open_level(load_level(file), options);
  }
  game::PlaySession& open_level(game::Level level, game::SessionOptions options = {}) {
    session.reset();  // one session at a time: the game state and the sound manager are process-wide
    session = std::make_unique<game::PlaySession>(std::move(level), options);
    EXPECT_TRUE(session->start());
    return *session;
  }

  game::TileManager& board() { return *session->board(); }
  game::PlayerController& zada() { return *session->zada(); }
  game::PlayerController& revu() { return *session->revu(); }
  game::GameAA& state() { return game::GameManager::AA(); }
  // The rules' side of the level in play: its state and its undo stack (one state a counted move).
  const game::rules::State& rules_state() { return board().Play()->state(); }
  std::size_t undo_depth() { return board().Play()->undo_stack().size(); }
  platform::Vec3 tile(int id) {
    for (const game::TileState& t : session->tiles())
      if (t.id == id) return t.pos;
    ADD_FAILURE() << "no tile " << id;
    return platform::Vec3(0.0f);
  }
  platform::GameObject& tile_object(int id) {
    for (const auto& built : board().builtTiles)
      if (built.tileID == id) return *built.tile.get();
    throw std::runtime_error("no tile object");
  }

  // Hand-made touches: a finger down at the screen centre, then one move `pixels` away at
  // `angle` degrees (each in its own frame); the finger stays down until lift().
  void press_and_drag(float angle, float pixels = game::PlaySession::kSwipeLengthPixels) {
    platform::Input& in = session->input();
    const platform::Vec2 centre(960.0f, 540.0f);
    in.touch_down(platform::kInjectedFinger, centre);
    session->run_frames(1);
    finger_ = centre + platform::swipe_vector(angle, pixels);
    in.touch_move(platform::kInjectedFinger, finger_);
    session->run_frames(1);
  }
  // Moves the held finger on by `pixels` at `angle`.
  void drag_more(float angle, float pixels) {
    finger_ += platform::swipe_vector(angle, pixels);
    session->input().touch_move(platform::kInjectedFinger, finger_);
    session->run_frames(1);
  }
  void lift() {
    session->input().touch_up(platform::kInjectedFinger, finger_);
    session->run_frames(1);
  }

  platform::LogCapture captured;
  std::unique_ptr<game::PlaySession> session;

 private:
  platform::Vec2 finger_{0.0f};
};

}  // namespace board_test
