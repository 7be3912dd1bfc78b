// Swipes to moves: the first movement of a touch picks one of the four screen diagonals; in hint
// mode only the hint's direction passes; the board then plays the swipe (TileManager::Swipe).
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Subscription.h"

#include <array>
#include <cstdint>

namespace platform {
class TransformGesture;
}

namespace game {

class TileManager;

class ScreenGesture : public platform::Component {
 public:
  enum class SwipeDirection : std::uint32_t {
    None = 0,
    Right = 1,
    Left = 2,
    Up = 4,
    Down = 8,
    UpperLeftDiagonal = 16,
    UpperRightDiagonal = 32,
    LowerRightDiagonal = 64,
    LowerLeftDiagonal = 128,
    Horizontal = 3,
    Vertical = 12,
    Cross = 15,
    UpperDiagonals = 48,
    LowerDiagonals = 192,
    Diagonals = 240,
    All = 255,
  };

  static constexpr float kInitDelay = 2.2f;           // seconds after the scene starts before swipes count
  static constexpr float kSectorDegrees = 45.0f;      // one sector of the compass
  static constexpr float kHalfSectorDegrees = 22.5f;  // half-width of a sector at tolerance 1
  static constexpr float kMinHalfWidthDegrees = 0.0001f;
  static constexpr float kWrapDegrees = 337.5f;  // from here on an angle counts as negative
  static constexpr float kRadiansToDegrees = 57.29578f;
  static constexpr float kSwipeTolerance = 1.0f;

  // The direction of each 45-degree sector, sector i centred on i x 45 degrees.
  static constexpr std::array<SwipeDirection, 8> AngleToDirectionMap = {
      SwipeDirection::Right, SwipeDirection::UpperRightDiagonal,
      SwipeDirection::Up,    SwipeDirection::UpperLeftDiagonal,
      SwipeDirection::Left,  SwipeDirection::LowerLeftDiagonal,
      SwipeDirection::Down,  SwipeDirection::LowerRightDiagonal};

  // A swipe made while the board still moves (the characters step, a tile slides) is kept, the
  // newest only, and played as soon as the board is at rest; off, the board refuses it. Nothing is
  // kept after a fall or the meeting, while the game is paused or a story line shows, or once a
  // panel opens, and a hint refuses it as it would any swipe.
  bool bufferMoves = true;

  platform::Ref<platform::TransformGesture> ManipulationGesture;
  MoveDir moveDir = MoveDir::None;
  bool isPressed = false;  // this touch has been used up
  float initDelay = kInitDelay;
  bool initMove = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static SwipeDirection GetSwipeDirection(platform::Vec2 dir, float tolerance);
  // The sector test of GetSwipeDirection on an angle in degrees, counter-clockwise from screen +x.
  static SwipeDirection DirectionForAngle(float angleInDegrees, float tolerance);
  static float NormalizeAngle360(float angleInDegrees);
  // The board direction of a diagonal swipe; None for every other swipe.
  static MoveDir MoveDirOf(SwipeDirection swipe);

  // The swipe kept for when the board is at rest (None when there is none), and dropping it.
  MoveDir Buffered() const { return buffered_; }
  void DropBuffered() { buffered_ = MoveDir::None; }

  void pressedHandler() {}
  void releasedHandler();
  void manipulationTransformedHandler();

 private:
  TileManager* board();
  // In hint mode, whether the hint lets `dir` through; a refused swipe makes the hand beat.
  bool HintLets(MoveDir dir);
  void PlayBuffered();

  platform::Subscription pressed_;
  platform::Subscription released_;
  platform::Subscription transformed_;
  platform::Ref<TileManager> board_;
  MoveDir buffered_ = MoveDir::None;
  // The board's journal when the swipe was kept: anything it took since (a restart) was not meant
  // to come before it, so the swipe is dropped.
  std::size_t bufferedAt_ = 0;
};

}  // namespace game
