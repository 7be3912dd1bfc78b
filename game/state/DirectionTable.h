// A value for each of the four step directions, looked up by MoveDir: the one place the game's
// per-direction tables (hand poses, swipe angles) turn a direction into their row.
#pragma once

#include "game/state/Enums.h"

namespace game {

template <class T>
struct DirectionTable {
  T left;
  T right;
  T up;
  T down;

  // The row for `dir`; nullptr for None.
  constexpr const T* find(MoveDir dir) const {
    switch (dir) {
      case MoveDir::Left:
        return &left;
      case MoveDir::Right:
        return &right;
      case MoveDir::Up:
        return &up;
      case MoveDir::Down:
        return &down;
      case MoveDir::None:
        break;
    }
    return nullptr;
  }

  // The row for `dir`, or `none` for None.
  constexpr T at(MoveDir dir, T none) const {
    const T* row = find(dir);
    return row ? *row : none;
  }
};

}  // namespace game
