// Character movement as the board shows it: attempts and their poses, steps and steps down with
// their half-second moves, arrivals, meeting tiles and the meeting, lift rides and voice lines.
// The rules decide all of it; each move's end is a moment of the log that the board is told about.
#include "game/characters/PlayerController.h"

#include "game/audio/AudioManager.h"
#include "game/characters/PlayerAnimatorController.h"
#include "game/level/HandNewManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Random.h"
#include "platform/tween/TweenSystem.h"

namespace game {

using platform::GameObject;
using platform::Vec3;

namespace {
// Sizes both clip tables in SayStep and bounds its draw, so a clip added for one character needs a
// counterpart for the other.
constexpr int kStepVoices = 3;
}  // namespace

StepInfo step_info(MoveDir dir) {
  switch (dir) {
    case MoveDir::Left:
      return {PlayerStateToAnimation::Left, Vec3(0.0f, 0.0f, -1.0f)};
    case MoveDir::Right:
      return {PlayerStateToAnimation::Right, Vec3(0.0f, 0.0f, 1.0f)};
    case MoveDir::Up:
      return {PlayerStateToAnimation::Forward, Vec3(-1.0f, 0.0f, 0.0f)};
    case MoveDir::Down:
      return {PlayerStateToAnimation::Backward, Vec3(1.0f, 0.0f, 0.0f)};
    case MoveDir::None:
      break;
  }
  // None, or a value outside the enum, ends here with the defaults: the Idle state and a zero
  // vector.
  return {};
}

PlayerController::PlayerController() = default;

PlayerType PlayerController::type() const {
  // SpawnRoutine fills `controller`; until then the driver is looked up on the object itself. With
  // no driver at all the character counts as Zada, and Who() then gives 0.
  const PlayerAnimatorController* driver = controller.get();
  if (!driver) driver = object().get_component<PlayerAnimatorController>();
  return driver ? driver->type : PlayerType::Zada;
}

void PlayerController::Beat(rules::Cause cause) {
  // With no listener set the moment is dropped, and nothing here repeats it.
  if (onBeat) onBeat(cause, Who());
}

void PlayerController::Say(std::string_view zadaClip, std::string_view revuClip) const {
  const bool zadaSpeaks = isZada();
  AudioManager::Play2D(zadaSpeaks ? zadaClip : revuClip, zadaSpeaks);
}

void PlayerController::SayStep() {
  static constexpr std::string_view kZada[kStepVoices] = {"MoveDore1", "MoveDore2", "MoveDore3"};
  static constexpr std::string_view kRevu[kStepVoices] = {"MoveDare1", "MoveDare2", "MoveDare3"};
  // One draw indexes both tables, so the two characters' lines stay paired by position.
  const int pick = world().service<platform::Random>().range(0, kStepVoices);
  Say(kZada[pick], kRevu[pick]);
}

void PlayerController::Say(rules::SoundCue cue) {
  switch (cue) {
    case rules::SoundCue::StepVoice:
      SayStep();
      break;
    case rules::SoundCue::BumpVoice:
      Say("MoveDore4", "MoveDare4");
      break;
    case rules::SoundCue::CheerVoice:
      Say("CheerfulDore", "CheerfulDare");
      break;
    case rules::SoundCue::TileDrop:
      break;
  }
}

void PlayerController::InitMovement(MoveDir dir, bool _autoMove) {
  _dir = dir;
  autoMove = _autoMove;
  const GameAA& aa = GameManager::AA();
  // SpawnRoutine gives the hand to Revu only, so a swipe that moves both characters advances the
  // hint once, not twice. A conveyor's step leaves the hint alone.
  if (!_autoMove && aa.isHintMode && hand) {
    GameManager::AA().currentHintID += 1;
    hand->MoveHand();
  }
  // While this is set, Update neither puts the pose back to Idle nor starts chatter, so the walk
  // pose chosen below lasts.
  isStaticMove = true;
  const StepInfo step = step_info(dir);
  playerStateToAnimation = _autoMove ? PlayerStateToAnimation::Idle : step.state;
  moveDir = step.moveDir;
}

void PlayerController::BlockedAttempt() {
  // ResetPlayer cancels this pending call, so an attempt cut short by a restart does not report
  // its end afterwards.
  invoke([this] { Beat(rules::Cause::AttemptEnd); }, kBlockedSeconds);
}

void PlayerController::StopAttempt() {
  isStaticMove = false;
}

void PlayerController::MoveForward(const Vec3& to) {
  // The attempt turns into a step: one flag replaces the other within the same call, so Update
  // never sees the character at rest in between.
  isStaticMove = false;
  isMoving = true;
  moved_ = true;
  world().service<platform::TweenSystem>().move(object(), to, kStepSeconds).on_complete([this] {
    Beat(rules::Cause::StepEnd);
  });
}

void PlayerController::FinishMoving(const Vec3& at) {
  // The full wait starts again, so idle chatter is timed from the last arrival, not from the last
  // line spoken.
  lastIdle = kIdleSeconds;
  object().set_position(at);
  isStaticMove = false;
  isMoving = false;
  GameManager::AA().moveDir = MoveDir::None;
}

void PlayerController::ReachTile(bool meeting) {
  onWinPos = meeting;
  if (meeting) invoke([this] { Beat(rules::Cause::MeetCheck); }, kWinCheckSeconds);
}

void PlayerController::Cheer() {
  // This pose holds only until Update next finds the character ready and at rest, and picks Idle,
  // Win or chatter.
  playerStateToAnimation = PlayerStateToAnimation::Cheerful;
}

void PlayerController::GetDown(const Vec3& to) {
  isMoving = true;
  moved_ = true;
  world().service<platform::TweenSystem>().move(object(), to, kStepSeconds).on_complete([this] {
    Beat(rules::Cause::StepEnd);
  });
}

void PlayerController::MoveUpDown(float y) {
  // Marks the ride so that ResetPlayer brings the character back. Unlike a step, a ride sets no
  // isMoving and reports no end.
  moved_ = true;
  world().service<platform::TweenSystem>().move_y(object(), y, kLiftRideSeconds);
}

void PlayerController::WinPlayer() {
  // The flag is shared: each character's Update sees it and starts its own WinAnimation, with
  // isFinish keeping that to one start.
  GameManager::AA().theyMet = true;
}

}  // namespace game
