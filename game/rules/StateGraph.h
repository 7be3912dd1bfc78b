// Every board at rest reachable from a level's start, each with where its four swipes lead: the
// whole game a level offers, for the measures of how much of a puzzle it is (LevelStats.h).
#pragma once

#include "game/rules/Board.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::rules {

class StateGraph {
 public:
  // Where a swipe leads besides another live board.
  static constexpr std::uint32_t kWin = 0xffffffffu;    // the characters meet
  static constexpr std::uint32_t kLost = 0xfffffffeu;   // a character falls, or the board never settles
  static constexpr std::uint32_t kStays = 0xfffffffdu;  // nothing changes (a blocked swipe, or back here)
  static bool is_board(std::uint32_t to) { return to < kStays; }

  // Explores breadth first from the start, storing at most `max_states` boards; complete() tells
  // whether every reachable board was stored.
  StateGraph(const Board& board, std::size_t max_states);

  bool complete() const { return complete_; }
  // Live boards: reachable, nobody fell, not met yet. Board 0 is the start; boards are numbered in
  // the order of their fewest moves from it.
  std::size_t size() const { return next_.size(); }
  // Where swipe `dir` leads from board `from`.
  std::uint32_t next(std::size_t from, MoveDir dir) const { return next_[from][static_cast<std::size_t>(dir)]; }
  // Fewest moves from the start to board `b`.
  int depth(std::size_t b) const { return depth_[b]; }
  // Swipes from live boards that never come to rest (a conveyor loop); they count as kLost.
  std::size_t endless_swipes() const { return endless_; }

 private:
  std::vector<std::array<std::uint32_t, 4>> next_;  // by MoveDir value
  std::vector<std::int32_t> depth_;
  std::size_t endless_ = 0;
  bool complete_ = false;
};

}  // namespace game::rules
