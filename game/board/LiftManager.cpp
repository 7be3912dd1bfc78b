// The lift's display of the switch state (see LiftManager.h).
#include "game/board/LiftManager.h"

#include "game/state/GameAA.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {
// Replaces whatever out held. It stores refs instead of raw pointers, and SetLiftOnOff tests each
// one before using it.
void collect_renderers(const platform::GameObject& root, std::vector<platform::Ref<platform::MeshRenderer>>& out) {
  std::vector<platform::MeshRenderer*> found;
  root.get_components_in_children(found, true);
  out.clear();
  for (platform::MeshRenderer* r : found) out.push_back(r->ref_as(r));
}
}  // namespace

// Takes over the current switch state and shows it without a sound, so a lift created while the
// switch is on does not play liftUp in its first Update.
void LiftManager::Start() {
  if (auto* source = object().get_component<platform::AudioSource>()) audioSource = source->ref_as(source);
  collect_renderers(object(), renderers);
  flag = GameManager::AA().liftOnOff;
  SetLiftOnOff();
}

void LiftManager::Update() {
  const bool state = GameManager::AA().liftOnOff;
  if (flag == state) return;
  // Stored before the two calls because both read flag: when the switch goes from false to true,
  // they pick the on texture and liftUp, once per change.
  flag = state;
  SetLiftOnOff();
  PlayUpDown();
}

void LiftManager::SetLiftOnOff() {
  for (const auto& ref : renderers)
    if (platform::MeshRenderer* r = ref.get())
      for (std::size_t i = 0; i < r->material_count(); ++i)
        if (platform::Material* m = r->material(i)) m->texture = flag ? on : off;
}

void LiftManager::PlayUpDown() {
  if (!GameManager::AA().sfxOnOff) return;
  if (platform::AudioSource* source = audioSource.get()) source->play_one_shot(flag ? liftUp : liftDown);
}

}  // namespace game
