// The swipe component (see ScreenGesture.h).
#include "game/input/ScreenGesture.h"

#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/input/PressGesture.h"
#include "platform/input/ReleaseGesture.h"
#include "platform/input/TransformGesture.h"

#include <algorithm>
#include <cmath>

namespace game {

// Turns a drag into at most one swipe of the board per touch. manipulationTransformedHandler
// checks that play can take a move, reads a direction from the drag's angle, asks HintLets and
// hands the swipe to the TileManager. A swipe the board refuses may be kept in buffered_, which
// Update offers again through PlayBuffered once the board takes swipes. isPressed and the shared
// GameAA moveDir block further swipes until releasedHandler clears them.
void ScreenGesture::OnEnable() {
  platform::GameObject& self = object();
  if (auto* press = self.get_component<platform::PressGesture>())
    pressed_ = press->listen(press->pressed, [this] { pressedHandler(); });
  if (auto* release = self.get_component<platform::ReleaseGesture>())
    released_ = release->listen(release->released, [this] { releasedHandler(); });
  if (auto* drag = self.get_component<platform::TransformGesture>()) {
    ManipulationGesture = drag->ref_as(drag);
    transformed_ = drag->listen(drag->transformed, [this] { manipulationTransformedHandler(); });
  }
}

void ScreenGesture::OnDisable() {
  pressed_.reset();
  released_.reset();
  transformed_.reset();
}

void ScreenGesture::Update() {
  // Drags are ignored until this delay has run out; initMove then stays set here.
  initDelay -= clock().delta();
  if (initDelay <= 0.0f) initMove = true;
  PlayBuffered();
}

void ScreenGesture::PlayBuffered() {
  if (buffered_ == MoveDir::None) return;
  const GameAA& aa = GameManager::AA();
  TileManager* tiles = board();
  // The journal's size was noted when the swipe was kept. If it differs now, the board has changed
  // since, and the swipe is dropped along with those overtaken by a pause, a dialog or the end of
  // the game.
  if (!tiles || aa.theyMet || aa.isGameOver || aa.isPaused || aa.isDialogOn || tiles->Journal().size() != bufferedAt_) {
    buffered_ = MoveDir::None;
    return;
  }
  // The board is not ready yet: the swipe stays kept and is tried again on the next update.
  if (!tiles->TakesSwipes()) return;
  const MoveDir dir = buffered_;
  // Cleared before the try, so a kept swipe is offered once, whether or not the hint and the board
  // accept it.
  buffered_ = MoveDir::None;
  // The hint has moved on since (the step before was one of its own): it judges this one afresh.
  if (HintLets(dir)) tiles->Swipe(dir);
}

// Outside hint mode every direction passes. In hint mode the direction must be that of the current
// hint step; with no level or no step left, the swipe is refused.
bool ScreenGesture::HintLets(MoveDir dir) {
  const GameAA& aa = GameManager::AA();
  if (!aa.isHintMode) return true;
  const Level* level = CurrentLevel(aa);
  const auto* hints = level ? &level->hints : nullptr;
  // The sign is checked before the cast to an unsigned index. With three hints, IDs 0 to 2 have a
  // step and 3 has none.
  const bool stepLeft = hints && aa.currentHintID >= 0 && static_cast<std::size_t>(aa.currentHintID) < hints->size();
  if (stepLeft && (*hints)[static_cast<std::size_t>(aa.currentHintID)].dir == dir) return true;
  // The hint hand answers a refused swipe (it beats towards its own way), and the characters
  // shake their heads.
  if (platform::GameObject* hand = world().find_with_tag("Hand")) world().send(*hand, "SwipeRefused");
  if (TileManager* tiles = board()) tiles->ShakeCharacters();
  return false;
}

TileManager* ScreenGesture::board() {
  // The board is looked up when the ref is empty, then kept, so the search by tag is not repeated
  // for each swipe.
  if (!board_)
    if (platform::GameObject* root = world().find_with_tag("TileManager"))
      if (auto* tiles = root->get_component<TileManager>()) board_ = tiles->ref_as(tiles);
  return board_.get();
}

float ScreenGesture::NormalizeAngle360(float angleInDegrees) {
  // fmod keeps the sign of its input: -45 stays -45 and becomes 315 below, while 725 becomes 5.
  float angle = std::fmod(angleInDegrees, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

ScreenGesture::SwipeDirection ScreenGesture::DirectionForAngle(float angleInDegrees, float tolerance) {
  // The tolerance is the share of each sector that counts. Below 1 it leaves gaps between the
  // directions where a swipe gives None, but the half width does not shrink below
  // kMinHalfWidthDegrees.
  const float halfWidth = std::max(std::clamp(tolerance, 0.0f, 1.0f) * kHalfSectorDegrees, kMinHalfWidthDegrees);
  float angle = NormalizeAngle360(angleInDegrees);
  // The first sector is centred on 0 and reaches below it, so angles just short of a full circle
  // are made negative to fall into it.
  if (angle >= kWrapDegrees) angle -= 360.0f;
  for (std::size_t i = 0; i < AngleToDirectionMap.size(); ++i) {
    const float centre = static_cast<float>(i) * kSectorDegrees;
    // Passes over the sectors that end below the angle. The first one left is the only candidate:
    // the angle is inside its window or has no direction.
    if (angle > centre + kHalfSectorDegrees) continue;
    if (angle >= centre - halfWidth && angle <= centre + halfWidth) return AngleToDirectionMap[i];
    return SwipeDirection::None;
  }
  return SwipeDirection::None;
}

ScreenGesture::SwipeDirection ScreenGesture::GetSwipeDirection(platform::Vec2 dir, float tolerance) {
  // A drag of no length has the angle 0 and so reads as the first sector, not as None.
  return DirectionForAngle(std::atan2(dir.y, dir.x) * kRadiansToDegrees, tolerance);
}

// The board's four directions lie on the screen's diagonals; the other swipe directions give None.
MoveDir ScreenGesture::MoveDirOf(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::UpperRightDiagonal:
      return MoveDir::Up;
    case SwipeDirection::UpperLeftDiagonal:
      return MoveDir::Left;
    case SwipeDirection::LowerLeftDiagonal:
      return MoveDir::Down;
    case SwipeDirection::LowerRightDiagonal:
      return MoveDir::Right;
    default:
      return MoveDir::None;
  }
}

void ScreenGesture::releasedHandler() {
  isPressed = false;
  GameManager::AA().moveDir = MoveDir::None;
}

void ScreenGesture::manipulationTransformedHandler() {
  PlayerController* zada = TileManager::ZadaController();
  PlayerController* revu = TileManager::RevuController();
  if (!initMove || !zada || !revu || !zada->isReady || !revu->isReady) return;
  GameAA& aa = GameManager::AA();
  // isPressed is set further down at the first event that gets there, so the later events of the
  // same drag stop here.
  if (aa.theyMet || aa.isGameOver || aa.moveDir != MoveDir::None || isPressed) return;

  const platform::TransformGesture* drag = ManipulationGesture.get();
  if (!drag) return;
  moveDir = MoveDirOf(GetSwipeDirection(drag->delta_position(), kSwipeTolerance));
  // Set before the direction is checked: a drag with no clear direction uses up the touch too.
  isPressed = true;
  if (moveDir == MoveDir::None) return;

  if (!HintLets(moveDir)) {
    aa.moveDir = MoveDir::None;
    return;
  }

  // The board takes the swipe only at rest; while anything still moves it refuses it, and the
  // swipe is kept for when the board is at rest (the touch is used up all the same).
  TileManager* tiles = board();
  if (!tiles) return;
  if (!tiles->Swipe(moveDir)) {
    // One swipe is kept at a time, a newer one replacing it, together with the journal's size that
    // PlayBuffered compares.
    if (bufferMoves && tiles->Play()) {
      buffered_ = moveDir;
      bufferedAt_ = tiles->Journal().size();
    }
    return;
  }
  // Reached when the board took the swipe; a refused or kept one leaves the shared direction at
  // None.
  aa.moveDir = moveDir;
}

}  // namespace game
