// The render settings service.
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

#include <vector>

namespace platform {

namespace {
// The first active, enabled component of type T, objects in creation order of the roots, depth
// first. `roots` and `found` are scratch the caller keeps, so asking every frame allocates nothing.
template <class T>
T* first_enabled(const World& world, std::vector<GameObject*>& roots, std::vector<T*>& found) {
  world.roots(roots);
  for (GameObject* root : roots) {
    // Saves walking the children of a root that is switched off; components below an active root
    // are judged one by one.
    if (!root->active_self()) continue;
    found.clear();
    root->get_components_in_children(found);
    for (T* t : found)
      if (t->is_active_and_enabled()) return t;
  }
  return nullptr;
}
}  // namespace

RenderSettings::RenderSettings(World& world) : world_(world) {
  world_.provide<RenderSettings>(this);
}

RenderSettings::~RenderSettings() {
  if (world_.find_service<RenderSettings>() == this) world_.provide<RenderSettings>(nullptr);
}

bool RenderSettings::set_screen_size(int width, int height) {
  if (width < 1 || height < 1) {
    log::error("render settings: screen size {}x{} is not a drawable size; kept {}x{}", width, height,
               static_cast<int>(screen_size_.x), static_cast<int>(screen_size_.y));
    return false;
  }
  // Both sides are at least 1 here, so screen_aspect() cannot divide by zero.
  screen_size_ = Vec2{static_cast<float>(width), static_cast<float>(height)};
  return true;
}

const QualityPreset& RenderSettings::quality_preset() const {
  // The lookup cannot give nullptr: quality_ starts at high, and set_quality() stores only levels
  // that have a preset.
  return *platform::quality_preset(quality_);
}

bool RenderSettings::set_quality(int level) {
  if (!platform::quality_preset(level)) return false;
  quality_ = level;
  return true;
}

ShadowMode RenderSettings::drawn_shadows(const Light& light) const {
  return shadows_under(light.shadows(), quality_preset());
}

Camera* RenderSettings::main_camera() const {
  // The list is kept between calls and may still hold objects from an earlier look-up. Both
  // main_camera() and main_light() write to it although they are const, so they must not run on
  // two threads at once.
  scratch_.objects.clear();
  world_.find_all_with_tag(kMainCameraTag, scratch_.objects);
  // A tagged object without a camera, or with a disabled one, is passed over and the search goes
  // on.
  for (GameObject* object : scratch_.objects)
    if (Camera* camera = object->get_component<Camera>(); camera && camera->is_active_and_enabled()) return camera;
  // The tagged objects are done with by now, so their list can be reused for the roots.
  return first_enabled<Camera>(world_, scratch_.objects, scratch_.cameras);
}

Light* RenderSettings::main_light() const {
  return first_enabled<Light>(world_, scratch_.objects, scratch_.lights);
}

void RenderSettings::set_pointer(std::string picture, Vec2 hot_spot, PointerMode mode) {
  pointer_ = PointerPicture{std::move(picture), hot_spot, mode};
}

void RenderSettings::use_system_pointer(Vec2 hot_spot, PointerMode mode) {
  // The empty picture name is what is_system() tests for.
  pointer_ = PointerPicture{{}, hot_spot, mode};
}

}  // namespace platform
