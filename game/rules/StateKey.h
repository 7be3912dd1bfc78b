// Packing a board at rest into as few bits as its board needs, for the search's table of states.
//
// A board at rest is fully told by each character's slot, floor, meeting flag and newest rest
// tile, the slot of each loose tile (or "dropped": a dropped tile lies below every look, so where
// it lies no longer matters) and the lift switch (the lifts stand where it says). Each field takes
// just the bits its board's range needs, so most boards fit one 64-bit word.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/SwipeClock.h"

#include <cstdint>

namespace game::rules {

// Most 64-bit words of a key: two characters of at most 18 bits, a loose tile of at most 8 bits
// each, the switch.
inline constexpr int kMaxKeyWords = 4;

class StateKey {
 public:
  explicit StateKey(const Board& board);

  int words() const { return words_; }
  // Packs a board at rest into `key` (room for kMaxKeyWords words; those past words() are zero);
  // false when it is not on whole slots and floors (a board that never comes to rest the way the
  // game leaves it), which the search treats as a dead end.
  bool encode(const ClockBoard& board, std::uint64_t* key) const;
  // Unpacks into a board at rest (moves, the end flags and the falls cleared).
  void decode(const std::uint64_t* key, ClockBoard& board) const;

 private:
  struct Field {
    int word = 0;
    int shift = 0;
    int bits = 0;
  };
  Field add(int bits);

  const Board& board_;
  int words_ = 1;
  int used_ = 0;     // bits taken so far
  int inner_x_ = 0;  // the tiles' own bounds, without the board's margin
  int inner_z_ = 0;
  int inner_width_ = 0;
  int inner_depth_ = 0;
  Field cell_[2];
  Field upper_[2];
  Field win_[2];
  Field rest_[2];
  Field loose_[kMaxDynamic];
  Field lift_;
};

}  // namespace game::rules
