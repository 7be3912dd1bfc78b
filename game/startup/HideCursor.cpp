// The pointer picture switch (see HideCursor.h).
#include "game/startup/HideCursor.h"

#include "platform/controls/Controls.h"
#include "platform/core/World.h"
#include "platform/keyboard/Keyboard.h"

namespace game {

void HideCursor::Start() {
  // Marks the root: only roots outlive scenes.
  platform::GameObject* root = &object();
  while (root->parent()) root = root->parent();
  root->set_outlives_scene(true);
}

namespace {

// Whether a key of `action` is held: one the controls give it, or `fallback` without them.
bool held(const platform::World& world, const platform::Keyboard& keys, platform::Action action, char fallback) {
  const auto* controls = world.find_service<platform::Controls>();
  if (!controls) return keys.held(fallback);
  for (const std::string& key : controls->keys(action))
    if (keys.held(std::string_view(key))) return true;
  return false;
}

}  // namespace

void HideCursor::Update() {
  const auto* keys = world().find_service<platform::Keyboard>();
  auto* render = world().find_service<platform::RenderSettings>();
  if (!keys || !render) return;
  if (held(world(), *keys, platform::Action::SystemPointer, kSystemKey)) {
    render->use_system_pointer(hotSpot, cursorMode);
  } else if (held(world(), *keys, platform::Action::GamePointer, kShowKey)) {
    render->set_pointer(cursorTexture, hotSpot, cursorMode);
  }
}

}  // namespace game
