// Mirroring a row of elements for right-to-left languages.
#include "platform/ui/RightToLeftMirror.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {
namespace {

// Keeps a row's direct children turned to match the language's direction. Update compares each
// child's membership in turned_ with the wanted state, and turn flips the child and its membership
// together. The flips of anchors, pivot, position and alignment undo themselves when repeated, so
// the same code mirrors a child and restores it. That works only with one turn for each change of
// state.
TextAlign mirrored_alignment(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
      return TextAlign::TopRight;
    case TextAlign::TopRight:
      return TextAlign::TopLeft;
    case TextAlign::Left:
      return TextAlign::Right;
    case TextAlign::Right:
      return TextAlign::Left;
    case TextAlign::BottomLeft:
      return TextAlign::BottomRight;
    case TextAlign::BottomRight:
      return TextAlign::BottomLeft;
    default:
      return a;
  }
}

void mirror(RectTransform& rect) {
  const Vec2 min = rect.anchor_min(), max = rect.anchor_max();
  // The old right anchor gives the new left one, which keeps min at or below max: 0.1 .. 0.4
  // becomes 0.6 .. 0.9.
  rect.set_anchors(Vec2(1.0f - max.x, min.y), Vec2(1.0f - min.x, max.y));
  rect.set_pivot(Vec2(1.0f - rect.pivot().x, rect.pivot().y));
  const Vec2 at = rect.anchored_position();
  // The position is an offset from the anchors, so it changes sign instead of being taken from 1.
  rect.set_anchored_position(Vec2(-at.x, at.y));
}

}  // namespace

void RightToLeftMirror::Update() {
  const auto* texts = world().find_service<Localization>();
  // Without a Localization service the row counts as left to right, and children turned earlier
  // are turned back.
  mirrored_ = texts && texts->is_right_to_left();
  std::erase_if(turned_, [](const ObjRef& child) { return !child.get(); });
  for (GameObject* child : object().children())
    if (mirrors(*child) != mirrored_) turn(*child);
}

bool RightToLeftMirror::mirrors(const GameObject& child) const {
  return std::any_of(turned_.begin(), turned_.end(), [&child](const ObjRef& r) { return r.get() == &child; });
}

void RightToLeftMirror::turn(GameObject& child) {
  if (mirrors(child)) {
    std::erase_if(turned_, [&child](const ObjRef& r) { return r.get() == &child; });
  } else {
    turned_.push_back(child.ref());
  }
  if (auto* rect = child.get_component<RectTransform>()) mirror(*rect);
  if (auto* text = child.get_component<Text>()) text->alignment = mirrored_alignment(text->alignment);
  if (auto* image = child.get_component<Image>())
    for (const auto& [one, other] : mirrored_pictures) {
      if (image->picture() == one) {
        image->set_picture(other);
        // Stops at the first match, or a later pair holding the new picture could swap it again.
        break;
      }
      if (image->picture() == other) {
        image->set_picture(one);
        break;
      }
    }
}

}  // namespace platform
