// Character lifecycle: dropping onto the board, idle chatter, the win and fall routines, the
// in-place reset and the undo of a position.
#include "game/audio/AudioManager.h"
#include "game/characters/PlayerAnimatorController.h"
#include "game/characters/PlayerController.h"
#include "game/level/HandNewManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/scene/Pool.h"
#include "platform/tween/TweenSystem.h"

namespace game {

using platform::GameObject;
using platform::Vec3;

namespace {
constexpr std::string_view kEffectPool = "FX";
constexpr std::string_view kBirthEffect = "FX_Birth";
}  // namespace

void PlayerController::Start() {
  start_routine(SpawnRoutine(), "Spawn");
}

platform::Routine PlayerController::SpawnRoutine() {
  GameObject& self = object();
  if (auto* driver = self.get_component<PlayerAnimatorController>()) controller = ref_as(driver);
  initPos = self.position() - Vec3(0.0f, kRestAboveSpawn, 0.0f);

  platform::World& w = world();
  if (type() == PlayerType::Revu) {
    GameObject* handObject = w.find_with_tag("Hand");
    HandNewManager* handManager = handObject ? handObject->get_component<HandNewManager>() : nullptr;
    if (!handManager) {
      platform::log::error(
          "character \"{}\": no object tagged \"Hand\" with a hand manager in the scene; it "
          "stays off the board and no move will be accepted",
          self.name());
      co_return;
    }
    hand = handManager->ref_as(handManager);
  }
  const char* partnerTag = type() == PlayerType::Revu ? "Zada" : "Revu";
  GameObject* other = w.find_with_tag(partnerTag);
  if (!other) {
    platform::log::error(
        "character \"{}\": no partner tagged \"{}\" in the scene; it stays off the board and no "
        "move will be accepted",
        self.name(), partnerTag);
    co_return;
  }
  couple = other->ref();

  co_await platform::wait(kSpawnWaitSeconds);

  playerStateToAnimation = PlayerStateToAnimation::Init;
  Say("InitDore", "InitDare");
  w.service<platform::TweenSystem>()
      .move_y(self, self.position().y - kRestAboveSpawn, kDropSeconds)
      .on_complete([this] { SetPlayReady(); });
  if (GameObject* effect =
          w.service<platform::Pool>().spawn(kEffectPool, kBirthEffect, initPos, platform::Quat(1.0f, 0.0f, 0.0f, 0.0f)))
    w.destroy_after(*effect, kBirthEffectSeconds);
}

void PlayerController::SetPlayReady() {
  isReady = true;
}

void PlayerController::Update() {
  if (!isReady) return;
  lastIdle -= clock().delta();
  const GameAA& aa = GameManager::AA();
  if (aa.isGameOver) return;
  if (aa.theyMet && !isFinish) start_routine(WinAnimation(), "WinAnimation");
  if (isMoving || isStaticMove) return;
  if (isFinish) {
    playerStateToAnimation = PlayerStateToAnimation::Win;
  } else if (lastIdle < 0.0f) {
    IdleChatter();
  } else {
    playerStateToAnimation = PlayerStateToAnimation::Idle;
  }
}

void PlayerController::IdleChatter() {
  // Three draws at most: the kinds come with chances 1/2, 1/4 and 1/8; one draw in eight is silent.
  struct Kind {
    PlayerStateToAnimation state;
    std::string_view zada;
    std::string_view revu;
  };
  static constexpr Kind kKinds[] = {
      {PlayerStateToAnimation::Happy, "DinDinDore", "HappyDare"},
      {PlayerStateToAnimation::Unhappy, "BlblblDore", "UnhappyDare"},
      {PlayerStateToAnimation::Simple, "MoaningDore", "HelloDare"},
  };
  auto& random = world().service<platform::Random>();
  for (const Kind& kind : kKinds) {
    if (random.value() >= kChatterChance) {
      playerStateToAnimation = kind.state;
      Say(kind.zada, kind.revu);
      break;
    }
  }
  lastIdle = kIdleSeconds;
}

platform::Routine PlayerController::WinAnimation() {
  isFinish = true;
  isMoving = false;
  Say("VohoDore", "VohoDare");
  co_await platform::wait(kWinVoiceSeconds);

  GameObject& self = object();
  if (isZada()) AudioManager::Play2D("FindExit", true);
  auto& tweens = world().service<platform::TweenSystem>();
  tweens.kill_all(self);
  tweens.scale_to(self, kSquashScale, kSquashSeconds);
  co_await platform::wait(kSquashSeconds);

  while (self.position().y > kWinSinkDepth) {
    self.set_position(self.position() - Vec3(0.0f, kWinSinkSpeed * clock().delta(), 0.0f));
    co_await platform::next_frame();
  }
  GameManager::AA().showWin = true;
}

platform::Routine PlayerController::PlayerFall() {
  GameManager::AA().isGameOver = true;
  playerStateToAnimation = PlayerStateToAnimation::Fall;
  GameObject& self = object();
  world().service<platform::TweenSystem>().kill_all(self);
  isReady = false;
  isMoving = false;
  onWinPos = false;
  isFalling = true;
  Say("FallingDore", "FallingDare");
  co_await platform::wait(kFallVoiceSeconds);

  while (self.position().y > kFallDepth) {
    self.set_position(self.position() - Vec3(0.0f, kFallSpeed * clock().delta(), 0.0f));
    co_await platform::next_frame();
  }
}

void PlayerController::StartFall() {
  // A falling character can still be shoved over another edge; it falls once, so that a restart
  // has exactly one fall to end.
  moved_ = true;
  if (is_running(fall_)) return;
  fall_ = start_routine(PlayerFall(), "PlayerFall");
}

void PlayerController::ResetPlayer() {
  // Back to the level's start: no attempt under way, on no meeting tile, no win being shown (the
  // shortest solution plays on a board that was won).
  cancel_invoke();
  isStaticMove = false;
  onWinPos = false;
  if (isFinish) {
    stop_routine("WinAnimation");
    world().service<platform::TweenSystem>().kill_all(object());
    isFinish = false;
    object().set_local_scale(platform::Vec3(1.0f));
  }
  if (!moved_) return;
  moved_ = false;
  // A restart can come while the character still falls, steps or rides: all of that ends here, so
  // nothing moves it off its start afterwards.
  if (fall_.valid()) stop_routine(fall_);
  fall_ = {};
  GameObject& self = object();
  world().service<platform::TweenSystem>().kill_all(self);
  isMoving = false;
  autoMove = false;
  playerStateToAnimation = PlayerStateToAnimation::Idle;
  self.set_position(initPos);
  isReady = true;
  isFalling = false;
}

void PlayerController::UndoMove(bool winPos) {
  // Taken back to where it stood, which after a restart undone is off its start: the next restart
  // must bring it back.
  moved_ = true;
  autoMove = false;
  onWinPos = winPos;
}

}  // namespace game
