// Character movement: the step attempt, pushes and shoves, the end of a step, what lies below,
// conveyors, lift switches, meeting tiles, stepping down and lift rides.
#include "game/characters/PlayerController.h"

#include "game/audio/AudioManager.h"
#include "game/board/BoardLayers.h"
#include "game/board/NextTileManager.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerAnimatorController.h"
#include "game/level/HandNewManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Random.h"
#include "platform/physics/Layers.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>

namespace game {

using platform::GameObject;
using platform::ObjRef;
using platform::Vec3;

namespace {
constexpr std::string_view kFinishMoving = "FinishMoving";
constexpr std::string_view kWinPlayer = "WinPlayer";
constexpr std::string_view kMoveTile = "MoveTile";
constexpr int kStepVoices = 3;

NextTileManager* descriptor(ObjRef tile) {
  GameObject* object = tile.get();
  return object ? object->get_component<NextTileManager>() : nullptr;
}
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
  return {};
}

PlayerController::PlayerController() {
  lastTiles.reserve(kRestTilesReserve);
  publish(std::string(kFinishMoving), [this] { FinishMoving(); });
  publish(std::string(kWinPlayer), [this] { WinPlayer(); });
  publish("SetPlayReady", [this] { SetPlayReady(); });
  publish("WinAnimation", [this] { start_routine(WinAnimation(), "WinAnimation"); });
  publish("PlayerFall", [this] { StartFall(); });
}

PlayerType PlayerController::type() const {
  const PlayerAnimatorController* driver = controller.get();
  if (!driver) driver = object().get_component<PlayerAnimatorController>();
  return driver ? driver->type : PlayerType::Zada;
}

PlayerController* PlayerController::partner() const {
  GameObject* other = couple.get();
  return other ? other->get_component<PlayerController>() : nullptr;
}

TileManager* PlayerController::board() const {
  GameObject* root = object().parent();
  return root ? root->get_component<TileManager>() : nullptr;
}

bool PlayerController::IsBusy() const {
  return isMoving || isStaticMove || isFalling || is_invoking();
}

Vec3 PlayerController::WorldStep() const {
  // The facing turns moveDir into a whole board step; rounding drops the rotation's float noise.
  const Vec3 turned = object().rotation() * moveDir;
  return Vec3(std::nearbyint(turned.x), std::nearbyint(turned.y), std::nearbyint(turned.z));
}

Vec3 PlayerController::Round(const Vec3& vector3, int decimalPlaces) {
  const float scale = std::pow(10.0f, static_cast<float>(decimalPlaces));
  // nearbyint rounds halves to even in the default rounding mode.
  return Vec3(std::nearbyint(vector3.x * scale) / scale, std::nearbyint(vector3.y * scale) / scale,
              std::nearbyint(vector3.z * scale) / scale);
}

void PlayerController::Say(std::string_view zadaClip, std::string_view revuClip) const {
  const bool zadaSpeaks = isZada();
  AudioManager::Play2D(zadaSpeaks ? zadaClip : revuClip, zadaSpeaks);
}

void PlayerController::SayStep() {
  static constexpr std::string_view kZada[kStepVoices] = {"MoveDore1", "MoveDore2", "MoveDore3"};
  static constexpr std::string_view kRevu[kStepVoices] = {"MoveDare1", "MoveDare2", "MoveDare3"};
  const int pick = world().service<platform::Random>().range(0, kStepVoices);
  Say(kZada[pick], kRevu[pick]);
}

void PlayerController::BlockedAttempt() {
  invoke(kFinishMoving, kBlockedSeconds);
}

bool PlayerController::InitMovement(MoveDir dir, bool _autoMove, bool forceMove) {
  stepsAutoMove = 0;
  _dir = dir;
  autoMove = _autoMove;

  const GameAA& aa = GameManager::AA();
  PlayerController* other = partner();
  if (aa.isPaused || aa.isDialogOn) return false;
  if (isMoving && !forceMove) return false;
  if (isFalling && other && other->isFalling) return false;

  if (!_autoMove && aa.isHintMode && hand) {
    GameManager::AA().currentHintID += 1;
    hand->MoveHand();
  }

  isStaticMove = true;
  const StepInfo step = step_info(dir);
  playerStateToAnimation = _autoMove ? PlayerStateToAnimation::Idle : step.state;
  moveDir = step.moveDir;

  const Vec3 position = object().position();
  const Vec3 D = WorldStep();
  auto& physics = world().service<platform::Physics>();
  physics.raycast_all(position, D, kForwardProbeLength, platform::all_except(platform::layer_bit(kCharactersLayer)),
                      hits_);

  if (hits_.empty()) {
    if (other && glm::length(other->object().position() - (position + D)) < kPartnerAheadDistance)
      other->InitMovement(dir, false, true);
    MoveForward();
    return true;
  }
  if (hits_.size() == 2) {
    BlockedAttempt();
    return false;
  }

  GameObject* tile = hits_.front().object;
  const float distance = glm::length(tile->position() - position);
  if (std::nearbyint(distance) == 1.0f) {
    const NextTileManager* tileInfo = tile->get_component<NextTileManager>();
    if (tileInfo && (tileInfo->still || tileInfo->type == TileType::Lift)) {
      Say("MoveDore4", "MoveDare4");
      BlockedAttempt();
      return false;
    }
    world().send(*tile, kMoveTile, D);
    MoveForward();
    return true;
  }
  if (other && !other->isMoving) {
    const Vec3 gap = other->object().position() - (position + D);
    if (glm::dot(gap, gap) < kSamePlaceSquared) {
      BlockedAttempt();
      return false;
    }
  }
  MoveForward();
  return true;
}

void PlayerController::MoveForward() {
  if (GameManager::AA().theyMet) {
    // Nothing steps once the characters have met; the attempt is over (a conveyor step that starts
    // now would otherwise hold isStaticMove for good and keep the win state from showing).
    isStaticMove = false;
    return;
  }
  isStaticMove = false;
  isMoving = true;
  if (!autoMove) SayStep();
  GameObject& self = object();
  world()
      .service<platform::TweenSystem>()
      .move(self, self.position() + WorldStep(), kStepSeconds)
      .on_complete_send(kFinishMoving);
}

void PlayerController::FinishMoving() {
  lastIdle = kIdleSeconds;
  object().set_position(Round(object().position(), kSnapDecimals));
  isStaticMove = false;
  isMoving = false;
  GameManager::AA().moveDir = MoveDir::None;
  RaycastDown();
  stepsAutoMove += 1;
  if (autoMove) {
    playerStateToAnimation = PlayerStateToAnimation::Cheerful;
    if (stepsAutoMove >= 2) Say("CheerfulDore", "CheerfulDare");
  }
}

void PlayerController::RaycastDown() {
  const Vec3 position = object().position();
  const auto hit = world().service<platform::Physics>().raycast(position, Vec3(0.0f, -1.0f, 0.0f), kDownProbeLength);
  if (hit) {
    const ObjRef tile = hit->object->ref();
    if (lastTiles.empty() || !(lastTiles.back() == tile)) CheckNextTile(tile);
    if (autoMove && !lastTiles.empty()) lastTiles.pop_back();
    lastTiles.push_back(tile);
    return;
  }
  if (position.y >= kSecondFloorHeight) {
    if (PlayerController* other = partner()) {
      const Vec3 gap = other->object().position() - (position - Vec3(0.0f, kFloorStep, 0.0f));
      if (glm::dot(gap, gap) < kSamePlaceSquared) other->InitMovement(_dir, false, true);
    }
    GetDown();
    return;
  }
  StartFall();
}

void PlayerController::StartFall() {
  // A falling character can still be shoved over another edge; it falls once, so that a restart
  // has exactly one fall to end.
  if (is_running(fall_)) return;
  fall_ = start_routine(PlayerFall(), "PlayerFall");
}

void PlayerController::CheckNextTile(ObjRef _tile) {
  const NextTileManager* tile = descriptor(_tile);
  if (!tile) return;
  if (tile->endPoint) {
    onWinPos = true;
    invoke(kWinPlayer, kWinCheckSeconds);
  } else {
    onWinPos = false;
  }
  if (tile->liftOn) {
    GameAA& aa = GameManager::AA();
    aa.liftOnOff = !aa.liftOnOff;
    return;
  }
  const MoveDir carried = conveyor_direction(tile->type);
  if (carried != MoveDir::None) InitMovement(carried, true, false);
}

void PlayerController::GetDown() {
  isMoving = true;
  GameObject& self = object();
  world()
      .service<platform::TweenSystem>()
      .move(self, self.position() - Vec3(0.0f, kFloorStep, 0.0f), kStepSeconds)
      .on_complete_send(kFinishMoving);
}

void PlayerController::MoveUpDown(ObjRef _tile, int dir) {
  MoveUpDown(_tile, dir, object().position().y + static_cast<float>(dir) * kFloorStep);
}

void PlayerController::MoveUpDown(ObjRef _tile, int /*dir*/, float targetY) {
  if (lastTiles.empty() || !(lastTiles.back() == _tile)) return;
  world().service<platform::TweenSystem>().move_y(object(), targetY, kLiftRideSeconds);
}

void PlayerController::WinPlayer() {
  const PlayerController* other = partner();
  if (other && other->onWinPos) GameManager::AA().theyMet = true;
}

}  // namespace game
