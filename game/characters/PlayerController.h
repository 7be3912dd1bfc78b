// A character: shows what the rules decide for it (its attempts, steps, arrivals, steps down, lift
// rides, the meeting and the fall, with their voice lines); spawning, idle chatter, the win and fall
// routines, the in-place reset and undo of its position.
#pragma once

#include "game/rules/Events.h"
#include "game/state/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class HandNewManager;
class PlayerAnimatorController;

class PlayerController : public platform::Component {
 public:
  // Movement.
  static constexpr float kStepSeconds = 0.5f;       // one step, and one step down
  static constexpr double kBlockedSeconds = 0.1;    // a blocked attempt ends after this
  static constexpr double kWinCheckSeconds = 0.01;  // the meeting test after reaching a meeting tile
  static constexpr float kLiftRideSeconds = 0.5f;
  // Lifecycle.
  static constexpr float kIdleSeconds = 5.0f;
  static constexpr float kRestAboveSpawn = 9.9f;  // placed 10 above the tile, resting 0.1 above it
  static constexpr double kSpawnWaitSeconds = 1.0;
  static constexpr float kDropSeconds = 0.25f;
  static constexpr double kBirthEffectSeconds = 1.0;
  static constexpr double kWinVoiceSeconds = 1.0;
  static constexpr float kSquashSeconds = 0.1f;
  static constexpr platform::Vec3 kSquashScale{0.5f, 1.5f, 0.5f};
  static constexpr float kWinSinkSpeed = 10.0f;
  static constexpr float kWinSinkDepth = -10.0f;
  static constexpr double kFallVoiceSeconds = 1.0;
  static constexpr float kFallSpeed = 30.0f;
  static constexpr float kFallDepth = -50.0f;
  static constexpr float kChatterChance = 0.5f;

  bool isFinish = false;
  platform::Ref<PlayerAnimatorController> controller;
  platform::ObjRef couple;
  float lastIdle = kIdleSeconds;
  platform::Vec3 initPos{0.0f};
  PlayerStateToAnimation playerStateToAnimation = PlayerStateToAnimation::Idle;
  bool isFalling = false;
  bool isStaticMove = false;
  bool isMoving = false;
  bool onWinPos = false;
  bool isReady = false;
  platform::Ref<HandNewManager> hand;
  bool autoMove = false;  // the current step is a conveyor's
  MoveDir _dir = MoveDir::None;
  platform::Vec3 moveDir{0.0f, 0.0f, 1.0f};
  // Told when a moment of the board's log has come for this character (the end of its step, of its
  // attempt, its meeting test); the board that placed it sets this.
  std::function<void(rules::Cause cause, int who)> onBeat;

  PlayerController();

  void Start() override;   // starts the spawn routine
  void Update() override;  // idle chatter and the start of the win routine

  // Movement, as the board shows it from the rules' log (TileManager::Present).
  // An attempt starts: the walk pose of `dir` (or none for a conveyor's step); a swipe's attempt
  // of the character holding the hint hand moves the hint on.
  void InitMovement(MoveDir dir, bool _autoMove);
  // A step to `to` over half a second; its end is a moment of the log.
  void MoveForward(const platform::Vec3& to);
  // The attempt goes nowhere: it ends a tenth of a second later, a moment of the log.
  void BlockedAttempt();
  // The attempt is given up (nothing steps once they have met).
  void StopAttempt();
  // The end of a step or an attempt: at rest at `at` (snapped to tenths).
  void FinishMoving(const platform::Vec3& at);
  // Come to rest on a meeting tile (`meeting`) or off one; on one, its meeting test follows a
  // hundredth of a second later, a moment of the log.
  void ReachTile(bool meeting);
  // The partner is on a meeting tile too: they have met.
  void WinPlayer();
  // Down half a floor to `to` over half a second; its end is a moment of the log.
  void GetDown(const platform::Vec3& to);
  // Rides its lift to the height `y` over half a second.
  void MoveUpDown(float y);
  // The end of a conveyor step: cheerful.
  void Cheer();
  // A voice line of the log: a step, a bump or the end of a ride.
  void Say(rules::SoundCue cue);

  // Lifecycle.
  void SetPlayReady();
  // Back to the start, still and on no meeting tile; a character that has not moved since the last
  // restart keeps its place and whatever it is doing (landing on the board, say).
  void ResetPlayer();
  // Undo: on a meeting tile or not as before the move (the board brings it back to its place).
  void UndoMove(bool winPos);
  void StartFall();

  PlayerType type() const;
  bool isZada() const { return type() == PlayerType::Zada; }
  // Which of the rules' two characters it is (0 Zada, 1 Revu).
  int Who() const { return isZada() ? 0 : 1; }

 private:
  platform::Routine SpawnRoutine();
  platform::Routine WinAnimation();
  platform::Routine PlayerFall();
  void IdleChatter();
  void Say(std::string_view zadaClip, std::string_view revuClip) const;
  void SayStep();
  // Tells the board that a moment of the log has come for this character.
  void Beat(rules::Cause cause);

  platform::RoutineId fall_;
  bool moved_ = false;  // it has stepped, ridden or fallen since the last restart
};

// The animation state and own-frame step vector for a direction (None gives Idle and no step).
struct StepInfo {
  PlayerStateToAnimation state = PlayerStateToAnimation::Idle;
  platform::Vec3 moveDir{0.0f};
};
StepInfo step_info(MoveDir dir);

}  // namespace game
