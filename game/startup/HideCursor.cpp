// The pointer picture switch (see HideCursor.h).
#include "game/startup/HideCursor.h"

#include "platform/core/World.h"
#include "platform/keyboard/Keyboard.h"

namespace game {

void HideCursor::Start() {
  // Marks the root: only roots outlive scenes.
  platform::GameObject* root = &object();
  while (root->parent()) root = root->parent();
  root->set_outlives_scene(true);
}

void HideCursor::Update() {
  const auto* keys = world().find_service<platform::Keyboard>();
  auto* render = world().find_service<platform::RenderSettings>();
  if (!keys || !render) return;
  if (keys->held(kSystemKey)) {
    render->use_system_pointer(hotSpot, cursorMode);
  } else if (keys->held(kShowKey)) {
    render->set_pointer(cursorTexture, hotSpot, cursorMode);
  }
}

}  // namespace game
