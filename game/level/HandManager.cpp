// The older hint hand animation (see HandManager.h).
#include "game/level/HandManager.h"

#include "game/state/DirectionTable.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// How the hand stands and travels for one step direction: its yaw, and a local offset one unit
// long that MoveHand copies into `move`.
struct Turn {
  float yaw;
  platform::Vec3 move;
};

constexpr DirectionTable<Turn> kTurns{
    .left = {0.0f, {-1.0f, 0.0f, 0.0f}},
    .right = {180.0f, {1.0f, 0.0f, 0.0f}},
    .up = {90.0f, {0.0f, 0.0f, 1.0f}},
    .down = {270.0f, {0.0f, 0.0f, -1.0f}},
};

}  // namespace

void HandManager::Awake() {
  // MoveHand reaches AnimHand through this name, so the two strings must match.
  publish("AnimHand", [this] { AnimHand(); });
}

void HandManager::Start() {
  // The scene sets `hand` after creating the component, so its place is taken here.
  if (platform::GameObject* h = hand.get()) {
    h->set_active(false);
    if (!remembered_) startPos = h->position();
    remembered_ = true;
  }
}

void HandManager::Update() {
  // Only hides. If hint mode ends during MoveHand's delay, AnimHand still shows the hand, and this
  // check hides it again.
  if (!GameManager::AA().isHintMode)
    if (platform::GameObject* h = hand.get()) h->set_active(false);
}

void HandManager::MoveHand() {
  platform::GameObject* h = hand.get();
  auto* tweens = world().find_service<platform::TweenSystem>();
  // AnimHand starts endless loops on two targets, the move on the hand and the fade on this
  // object. Both are stopped before any early return, so old loops neither outlive hint mode nor
  // run beside new ones.
  if (h && tweens) tweens->kill_all(*h);
  if (tweens) tweens->kill_all(object());
  const GameAA& aa = GameManager::AA();
  if (!aa.isHintMode) return;
  if (h) h->set_active(false);
  const Level* level = CurrentLevel(aa);
  const auto* hints = level ? &level->hints : nullptr;
  if (!hints || aa.currentHintID < 0 || static_cast<std::size_t>(aa.currentHintID) >= hints->size()) return;
  // `move` is used as a local target, so it equals the distance travelled only when the hand
  // starts from zero.
  if (h) h->set_local_position(platform::Vec3(0.0f));
  if (const Turn* t = kTurns.find((*hints)[static_cast<std::size_t>(aa.currentHintID)].dir)) {
    if (h) h->set_local_yaw(t->yaw);
    move = t->move;
  }
  invoke("AnimHand", kAnimDelay);
}

void HandManager::AnimHand() {
  platform::GameObject* h = hand.get();
  if (!h) return;
  h->set_active(true);
  set_fade_value(1.0f);
  auto* tweens = world().find_service<platform::TweenSystem>();
  if (!tweens) return;
  tweens->move_local(*h, move, kMoveSeconds).ease(platform::Ease::OutBack).loops(-1, platform::LoopType::Restart);
  // The 1.5 second delay plus the 0.5 second fade equals the 2 second move, so the first pass ends
  // fully transparent.
  tweens->fade(object(), 0.0f, kFadeSeconds).delay(kFadeDelay).loops(-1, platform::LoopType::Restart);
}

void HandManager::set_fade_value(float value) {
  // Stored even without a hand, so fade_value still reports the fade's progress.
  alpha_ = std::clamp(value, 0.0f, 1.0f);
  platform::GameObject* h = hand.get();
  if (!h) return;
  std::vector<platform::MeshRenderer*> renderers;
  h->get_components_in_children(renderers, true);
  for (platform::MeshRenderer* r : renderers)
    for (std::size_t i = 0; i < r->material_count(); ++i)
      if (platform::Material* m = r->material(i)) m->colour = platform::Colour{1.0f, 1.0f, 1.0f, alpha_};
}

}  // namespace game
