// The hint hand's manager (see HandNewManager.h).
#include "game/level/HandNewManager.h"

#include "game/state/DirectionTable.h"
#include "game/state/GameAA.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Ui.h"

#include <cmath>

namespace game {

const HandNewManager::Pose* HandNewManager::PoseFor(MoveDir dir) {
  static constexpr DirectionTable<Pose> kPoses{kLeft, kRight, kUp, kDown};
  return kPoses.find(dir);
}

void HandNewManager::Awake() {
  publish("MoveHand", [this] { MoveHand(); });
  publish("SwipeRefused", [this] { Pulse(); });
}

void HandNewManager::Pulse() {
  platform::GameObject* pointer = hand.get();
  auto* tweens = world().find_service<platform::TweenSystem>();
  if (!pointer || !pointer->active_in_hierarchy() || !tweens) return;
  // A beat that comes while one plays starts again from the hand's own size.
  tweens->kill_all(*pointer, false);
  pointer->set_local_scale(platform::Vec3(1.0f));
  // With reduced motion the hand stands larger for the beats' time, still, then back.
  if (const auto* ui = world().find_service<platform::Ui>(); ui && ui->reduced_motion()) {
    pointer->set_local_scale(platform::Vec3(kPulseScale));
    const platform::ObjRef held = pointer->ref();
    invoke(
        [held] {
          if (platform::GameObject* p = held.get()) p->set_local_scale(platform::Vec3(1.0f));
        },
        kPulseSeconds * kPulseHalfBeats);
    return;
  }
  tweens->scale_to(*pointer, platform::Vec3(kPulseScale), kPulseSeconds)
      .ease(platform::Ease::OutQuad)
      .loops(kPulseHalfBeats, platform::LoopType::Yoyo);
}

void HandNewManager::Start() {
  GameAA& aa = GameManager::AA();
  aa.currentHintID = 0;
  if (const Level* level = CurrentLevel(aa)) PlaceBeside(*level);
  // A guest level (GuestPlay.h) has no place in the catalogue: only a tutorial file starts so.
  const bool byPlace = !GuestPlay::Active() && aa.currentLevelID >= 0 && aa.currentLevelID < hintModeLevels;
  if (byPlace || tutorialLevel || (GuestPlay::Active() && GuestPlay::Tutorial())) {
    aa.isHintMode = true;
    ShowHand(false);
    invoke([this] { MoveHand(); }, kFirstLevelsHandSeconds);
  }
}

void HandNewManager::PlaceBeside(const Level& level) {
  if (level.tiles.empty()) return;
  const TileBounds bounds = tile_bounds(level);
  const platform::Vec3 centre = bounds.centre();
  const float radius = bounds.radius();
  // Screen right is the board's +x (down-right) plus +z (up-right). A board framed on a screen that
  // is not wide fills its width, and the bars above and below leave no room beside it either: the
  // hand hovers over the board's middle instead.
  const auto* input = world().find_service<platform::Input>();
  const platform::ScreenSize screen = input ? input->screen_size() : platform::ScreenSize{};
  const bool wide =
      screen.height <= 0 || static_cast<float>(screen.width) >= kWideAspect * static_cast<float>(screen.height);
  const platform::Vec3 screenRight = glm::normalize(platform::Vec3(1.0f, 0.0f, 1.0f));
  platform::Vec3 beside = wide ? centre + screenRight * (radius + kBesideBoardMargin) : centre;
  beside.y = kHandHeight;
  platform::GameObject& self = object();
  self.set_local_scale(platform::Vec3(kParentScale));
  self.set_local_yaw(kParentYaw);
  // Where the table's centre would land with the parent at the origin, then moved onto `beside`.
  const platform::Vec3 turned = platform::yaw_rotation(kParentYaw) * (kTableCentre * kParentScale);
  const platform::Vec3 worldBeside = beside - turned;
  if (platform::GameObject* parent = self.parent()) {
    self.set_local_position(parent->inverse_transform_point(worldBeside));
  } else {
    self.set_local_position(worldBeside);
  }
}

void HandNewManager::ShowHand(bool shown) {
  if (platform::GameObject* h = hand.get())
    if (h->active_self() != shown) h->set_active(shown);
}

bool HandNewManager::IsShown() const {
  const platform::GameObject* h = hand.get();
  return h && h->active_self();
}

void HandNewManager::MoveHand() {
  ShowHand(false);
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  if (!aa.isHintMode || !level || aa.currentHintID < 0 ||
      static_cast<std::size_t>(aa.currentHintID) >= level->hints.size())
    return;
  fromHere_ = false;
  Point(level->hints[static_cast<std::size_t>(aa.currentHintID)].dir);
}

void HandNewManager::Point(MoveDir dir) {
  if (const Pose* pose = PoseFor(dir)) {
    if (platform::GameObject* h = hand.get()) {
      h->set_local_yaw(pose->yaw);
      h->set_local_position(pose->position);
    }
    direction_ = dir;
  }
  ShowHand(true);
}

void HandNewManager::PointFromHere(MoveDir dir) {
  fromHere_ = true;
  Point(dir);
}

void HandNewManager::StopPointing() {
  if (!fromHere_) return;
  fromHere_ = false;
  if (!GameManager::AA().isHintMode) ShowHand(false);
}

void HandNewManager::Update() {
  const GameAA& aa = GameManager::AA();
  if (fromHere_ && !aa.isHintMode) {
    ShowHand(!aa.theyMet && !aa.isDialogOn);
    return;
  }
  if (!aa.isHintMode || aa.theyMet) {
    ShowHand(false);
    return;
  }
  delay -= clock().delta();
  if (delay <= 0.0f) ShowHand(!aa.isDialogOn);
}

}  // namespace game
