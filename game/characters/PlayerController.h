// A character: one step at a time (free, blocked, pushing, shoving the partner), conveyors, lift
// switches, meeting tiles, stepping down and falling; spawning, idle chatter, win and fall
// routines, the in-place reset and undo of its position.
#pragma once

#include "game/characters/MoveMap.h"
#include "game/state/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class HandNewManager;
class PlayerAnimatorController;
class TileManager;

class PlayerController : public platform::Component {
 public:
  // Movement.
  static constexpr float kStepSeconds = 0.5f;       // one step, and one step down
  static constexpr double kBlockedSeconds = 0.1;    // a blocked attempt ends after this
  static constexpr double kWinCheckSeconds = 0.01;  // the meeting test after reaching a meeting tile
  static constexpr float kForwardProbeLength = 1.75f;
  static constexpr float kDownProbeLength = 0.5f;
  static constexpr float kFloorStep = 0.5f;          // height of one floor
  static constexpr float kSecondFloorHeight = 0.5f;  // at or above this a character is on the second floor
  static constexpr float kPartnerAheadDistance = 0.1f;
  static constexpr float kSamePlaceSquared = 1e-10f;
  static constexpr float kLiftRideSeconds = 0.5f;
  static constexpr int kSnapDecimals = 1;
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
  static constexpr std::size_t kRestTilesReserve = 64;  // lastTiles grows by one a move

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
  std::vector<platform::ObjRef> lastTiles;
  MoveMap moves;
  // What the character rested on before each counted move: undo puts it back exactly.
  struct RestMark {
    std::size_t lastTiles = 0;  // the length of lastTiles
    platform::ObjRef newest;    // its newest entry (a conveyor ride replaces it in place)
    bool onWinPos = false;
  };
  MoveMapOf<RestMark> restMarks;
  bool autoMove = false;
  MoveDir _dir = MoveDir::None;
  platform::Vec3 moveDir{0.0f, 0.0f, 1.0f};
  int stepsAutoMove = 0;

  PlayerController();

  void Start() override;   // starts the spawn routine
  void Update() override;  // idle chatter and the start of the win routine

  // Movement.
  bool InitMovement(MoveDir dir, bool _autoMove, bool forceMove);
  void MoveForward();
  void FinishMoving();
  void RaycastDown();
  void CheckNextTile(platform::ObjRef _tile);
  void GetDown();
  void MoveUpDown(platform::ObjRef _tile, int dir);
  // The same ride, to an absolute height, so two flips in quick succession end on a floor.
  void MoveUpDown(platform::ObjRef _tile, int dir, float targetY);
  void WinPlayer();
  static platform::Vec3 Round(const platform::Vec3& vector3, int decimalPlaces);

  // Lifecycle.
  void SetPlayReady();
  void ResetPlayer();
  void UndoMove();
  // Keeps where the character stands and what it rests on before counted move `move`.
  void KeepForUndo(int move);

  PlayerType type() const;
  bool isZada() const { return type() == PlayerType::Zada; }
  PlayerController* partner() const;
  // Stepping, holding an attempt, falling, or waiting for a delayed call of its own.
  bool IsBusy() const;
  // The world step of the current direction: moveDir turned by the character's facing.
  platform::Vec3 WorldStep() const;

 private:
  platform::Routine SpawnRoutine();
  platform::Routine WinAnimation();
  platform::Routine PlayerFall();
  void StartFall();
  void IdleChatter();
  void Say(std::string_view zadaClip, std::string_view revuClip) const;
  void SayStep();
  void BlockedAttempt();
  TileManager* board() const;

  std::vector<platform::RaycastHit> hits_;  // reused by every forward probe
  platform::RoutineId fall_;
};

// The animation state and own-frame step vector for a direction (None gives Idle and no step).
struct StepInfo {
  PlayerStateToAnimation state = PlayerStateToAnimation::Idle;
  platform::Vec3 moveDir{0.0f};
};
StepInfo step_info(MoveDir dir);

}  // namespace game
