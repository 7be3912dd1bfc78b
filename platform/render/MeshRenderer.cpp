// Material slots of a mesh renderer.
#include "platform/render/MeshRenderer.h"

#include "platform/core/Object.h"
#include "platform/device/Log.h"

namespace platform {

// Keeps a list of material slots, each a pointer with a flag for whether this renderer owns the
// material, and puts off copying a shared one until material() asks for it to change. Drawing goes
// through drawn_material(), which leaves the slot as it is.
void MeshRenderer::add_shared_material(std::shared_ptr<Material> material) {
  if (!material) {
    log::error("renderer \"{}\": a shared material slot needs a material; slot not added", object().name());
    return;
  }
  slots_.push_back({std::move(material), false});
}

void MeshRenderer::add_material(Material material) {
  slots_.push_back({std::make_shared<Material>(std::move(material)), true});
}

Material* MeshRenderer::material(std::size_t index) {
  if (index >= slots_.size()) {
    log::error("renderer \"{}\": no material {} (it has {}); nothing changed", object().name(), index, slots_.size());
    return nullptr;
  }
  Slot& slot = slots_[index];
  // The other users keep the old material. A second call finds the flag set and returns the same
  // copy.
  if (!slot.own) {
    slot.material = std::make_shared<Material>(*slot.material);
    slot.own = true;
  }
  return slot.material.get();
}

const Material* MeshRenderer::drawn_material(std::size_t index) const {
  return index < slots_.size() ? slots_[index].material.get() : nullptr;
}

std::shared_ptr<Material> MeshRenderer::shared_material(std::size_t index) const {
  // An own slot answers like an index out of range; is_shared() is false for both.
  if (index >= slots_.size() || slots_[index].own) return nullptr;
  return slots_[index].material;
}

bool MeshRenderer::is_shared(std::size_t index) const {
  return index < slots_.size() && !slots_[index].own;
}

}  // namespace platform
