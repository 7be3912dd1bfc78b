// Small helpers shared by the rules tests: boards from text, a level in play with its rules,
// swipe scripts and readable positions.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/BoardText.h"
#include "game/rules/LevelPlay.h"
#include "game/rules/Rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace game::rules::testing {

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

// A board from text with its rules and a level in play on them.
struct Table {
  explicit Table(const std::string& text, bool lift_on = false)
      : board(board_of(text, lift_on)), rules(board), play(rules) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Plays "R R Z U" (Z undoes, X resets).
  void script(const std::string& moves) {
    std::istringstream in(moves);
    std::string token;
    while (in >> token) {
      if (token == "Z")
        play.undo();
      else if (token == "X")
        play.reset();
      else
        play.swipe(dir_of(token[0]));
    }
  }
  const State& state() const { return play.state(); }
  platform::Vec3 where(Who who) const { return character_position(board, play.state(), who); }
  // The position of the board's loose tile `i`.
  platform::Vec3 loose(int i) const {
    return tile_position(board, play.state(), board.dynamic[static_cast<std::size_t>(i)].record);
  }
  // The position of the board's first lift.
  platform::Vec3 first_lift() const { return loose(board.loose_count); }

  Board board;
  Rules rules;
  LevelPlay play;
};

// "(x, y, z)" rounded to hundredths, for comparisons that read well when they fail.
inline std::string at(const platform::Vec3& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x) + 0.0, static_cast<double>(p.y) + 0.0,
                static_cast<double>(p.z) + 0.0);
  return buf;
}

}  // namespace game::rules::testing
