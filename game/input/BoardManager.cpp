// The board camera gestures.
#include "game/input/BoardManager.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TransformGesture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace game {

namespace {
// Turns touch gestures into rotation of the view. While enabled, BoardManager listens to the
// gesture on its own object: each change turns the camera pivot a little further, and the end of
// the gesture brings it back, by a tween or, with reduced motion, behind a dark veil.
// BoardManager1 listens to a gesture set in the scene and turns its own object, with no return.
// Both keep their subscriptions in members and reset them when disabled.
const platform::Quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void BoardManager::OnEnable() {
  platform::TransformGesture* g = object().get_component<platform::TransformGesture>();
  if (!g) return;
  gesture = g->ref_as(g);
  // The handlers capture this, so the subscriptions are held as members and reset in OnDisable.
  transformed_ = g->listen(g->transformed, [this] { transformedHandler(); });
  completed_ = g->listen(g->completed, [this] { completedHandler(); });
}

void BoardManager::OnDisable() {
  transformed_.reset();
  completed_.reset();
}

void BoardManager::transformedHandler() {
  platform::GameObject* pivot = camPivot.get();
  const platform::TransformGesture* g = gesture.get();
  if (!pivot || !g) return;
  // The gesture gives the change since its last event, so the turns add up on the pivot's present
  // rotation.
  pivot->set_local_rotation(pivot->local_rotation() * platform::yaw_rotation(g->delta_rotation()));
}

void BoardManager::completedHandler() {
  platform::GameObject* pivot = camPivot.get();
  if (!pivot) return;
  // Without a Ui service the setting cannot be read, and the pivot returns by the tween.
  if (const auto* ui = world().find_service<platform::Ui>(); ui && ui->reduced_motion()) return dip_back(*pivot);
  world().service<platform::TweenSystem>().rotate_to(*pivot, kNoTurn, kReturnSeconds);
}

void BoardManager::dip_back(platform::GameObject& pivot) {
  auto& tweens = world().service<platform::TweenSystem>();
  const platform::Canvas* canvas = world().find_component<platform::Canvas>();
  platform::GameObject* veil = veil_.get();
  // The veil is made at the first dip and used again for later ones; it is made anew if it has
  // gone.
  if (!veil && canvas) {
    veil = &world().create("ViewDip", &canvas->object());
    veil->add_component<platform::RectTransform>().stretch();
    auto& picture = veil->add_component<platform::Image>();
    picture.set_colour(platform::kBlack);
    // The veil is stretched over its canvas and stays there after the dip, so it must not catch
    // touches meant for what lies beneath.
    picture.set_raycast_target(false);
    veil->add_component<platform::CanvasGroup>().set_alpha(0.0f);
    veil_ = veil->ref();
  }
  // With no canvas to carry a veil, the view turns back at once.
  if (!veil) {
    pivot.set_local_rotation(kNoTurn);
    return;
  }
  veil->set_active(true);
  // The fade ends later, when either object may be gone, so the callback holds refs and checks
  // them.
  const platform::ObjRef turned = pivot.ref();
  const platform::ObjRef dip = veil->ref();
  // Each fade takes half of kDipSeconds, 0.075 s. The pivot turns between them, when the veil is
  // at its darkest.
  tweens.fade(*veil, kDipDarkness, kDipSeconds * 0.5f).ease(platform::Ease::Linear).on_complete([this, turned, dip] {
    if (platform::GameObject* p = turned.get()) p->set_local_rotation(kNoTurn);
    if (platform::GameObject* v = dip.get())
      world().service<platform::TweenSystem>().fade(*v, 0.0f, kDipSeconds * 0.5f).ease(platform::Ease::Linear);
  });
}

void BoardManager1::Start() {
  if (platform::GameObject* board = world().find_with_tag("TileManager")) tilesManager = board->ref();
}

void BoardManager1::OnEnable() {
  if (platform::TransformGesture* g = ManipulationGesture.get())
    transformed_ = g->listen(g->transformed, [this] { manipulationTransformedHandler(); });
}

void BoardManager1::OnDisable() {
  transformed_.reset();
}

void BoardManager1::manipulationTransformedHandler() {
  const platform::TransformGesture* g = ManipulationGesture.get();
  if (!g) return;
  const platform::ScreenSize screen = world().service<platform::Input>().screen_size();
  const platform::Vec2 d = g->delta_position();
  // A drag over the full screen height turns 200 degrees: 100 pixels on a screen 1000 high give
  // 0.1 * 200 = 20. A vertical drag turns about x and a horizontal one about y; the twist goes to
  // z unscaled.
  const platform::Vec3 euler(d.y / static_cast<float>(screen.height) * kDegreesPerScreen,
                             -d.x / static_cast<float>(screen.width) * kDegreesPerScreen, g->delta_rotation());
  object().set_local_rotation(object().local_rotation() * platform::euler_rotation(euler));
}

}  // namespace game
