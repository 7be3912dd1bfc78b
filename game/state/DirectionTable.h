// A value for each of the four step directions, looked up by MoveDir: the one place the game's
// per-direction tables (hand poses, swipe angles) turn a direction into their row.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Math.h"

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

// The board step of each direction, one slot in the world frame: Left -x, Right +x, Up +z, Down -z.
inline constexpr DirectionTable<platform::Vec3> kBoardStep{
    {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};

// The screen angle of a swipe that moves each way, in degrees counter-clockwise from screen +x: the
// board's axes run along the screen's diagonals (ScreenGesture::MoveDirOf reads them back).
inline constexpr DirectionTable<float> kSwipeAngle{.left = 135.0f, .right = 315.0f, .up = 45.0f, .down = 225.0f};

}  // namespace game
