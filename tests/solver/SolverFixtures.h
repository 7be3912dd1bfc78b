// Small helpers shared by the solver tests: boards from text, swipe scripts, readable positions.
#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/BoardText.h"
#include "tools/solver/PlaySession.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace game::solver::testing {

inline Board board_of(const std::string& text, bool lift_on = false) {
  std::string error;
  auto level = level_from_text(text, &error);
  EXPECT_TRUE(level) << error;
  if (!level) return {};
  level->isLiftOn = lift_on;
  BoardError why;
  auto board = build_board(*level, &why);
  EXPECT_TRUE(board) << why.path << ": " << why.reason;
  return board ? std::move(*board) : Board{};
}

inline MoveDir dir_of(char c) {
  switch (c) {
    case 'L':
      return MoveDir::Left;
    case 'R':
      return MoveDir::Right;
    case 'U':
      return MoveDir::Up;
    case 'D':
      return MoveDir::Down;
    default:
      return MoveDir::None;
  }
}

// Plays "R R Z U" (Z undoes, X resets) and returns the session.
inline void play(PlaySession& session, const std::string& script) {
  std::istringstream in(script);
  std::string token;
  while (in >> token) {
    if (token == "Z")
      session.undo();
    else if (token == "X")
      session.reset();
    else
      session.swipe(dir_of(token[0]));
  }
}

// "(x, y, z)" rounded to hundredths, for comparisons that read well when they fail.
inline std::string at(const platform::Vec3& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x) + 0.0, static_cast<double>(p.y) + 0.0,
                static_cast<double>(p.z) + 0.0);
  return buf;
}

}  // namespace game::solver::testing
