// Tween helpers for interface elements.
#include "platform/ui/UiTweens.h"

#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

TweenHandle move_anchored(TweenSystem& tweens, RectTransform& rect, Vec2 to, float duration) {
  GameObject& object = rect.object();
  return tweens.move_local(object, Vec3{to.x, to.y, object.local_position().z}, duration);
}

TweenHandle fade_graphic(TweenSystem& tweens, Graphic& graphic, float to, float duration) {
  // The graphic lives as long as its object, and the value tween dies with the object.
  Graphic* target = &graphic;
  return tweens.value(graphic.object(), graphic.alpha(), to, duration, [target](float a) { target->set_alpha(a); });
}

}  // namespace platform
