// Pressable interface controls.
#include "platform/ui/Selectable.h"

#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform {

// Decides whether a control takes presses: its own state comes first, then a walk from its own
// object up through the parents, where one enabled, non-interactable group is enough to refuse.
bool Selectable::is_interactable() const {
  if (!interactable_ || !is_active_and_enabled()) return false;
  for (const GameObject* o = &object(); o; o = o->parent())
    if (const CanvasGroup* group = o->get_component<CanvasGroup>(); group && group->enabled() && !group->interactable)
      return false;
  return true;
}

Image* Selectable::image() const {
  return object().get_component<Image>();
}

}  // namespace platform
