// Packing a settled world into a few bytes for the search, and back.
//
// A settled board is fully described by each character's slot, floor, newest rest tile (a record
// index below kMaxRecords) and
// meeting flag, the slot of each loose tile (or "dropped": a dropped tile lies below every probe,
// so where it lies no longer matters), and the lift switch (the lifts stand where it says).
#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/World.h"

#include <cstdint>
#include <cstring>

namespace game::solver {

// Longest packed state: two characters of 3 bytes (the switch rides in Zada's flags), one byte per
// loose tile, rounded up to whole 8-byte words.
inline constexpr int kMaxKeyBytes = 8 + kMaxDynamic + 8;

class StateCodec {
 public:
  explicit StateCodec(const Board& board);

  // Bytes of one packed state (a multiple of 8).
  int key_bytes() const { return key_bytes_; }
  // Packs a settled world; false when it is not on whole slots and floors (a board that never
  // comes to rest the way the game leaves it), which the search treats as a dead end.
  bool encode(const World& world, std::uint8_t* key) const;
  // Unpacks into a settled world (moves, flags and the undo-free fields at their defaults).
  void decode(const std::uint8_t* key, World& world) const;

 private:
  const Board& board_;
  int key_bytes_ = 8;
  int loose_ = 0;
};

}  // namespace game::solver
