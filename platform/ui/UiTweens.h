// Tween helpers for interface elements: move by anchored position, fade a single picture or text.
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class TweenSystem;
class RectTransform;
class Graphic;

// Tweens the element's anchored position to `to` (its local position, depth kept).
TweenHandle move_anchored(TweenSystem& tweens, RectTransform& rect, Vec2 to, float duration);
// Tweens one picture's or text's opacity from its current value to `to`. (A fade tween of an
// object drives its CanvasGroup, the group's opacity.)
TweenHandle fade_graphic(TweenSystem& tweens, Graphic& graphic, float to, float duration);

}  // namespace platform
