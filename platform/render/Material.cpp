// Shared materials by name.
#include "platform/render/Material.h"

namespace platform {

// Hands out shared materials by name; get() adds a missing one, while find() returns null and
// leaves the map unchanged.
std::shared_ptr<Material> MaterialLibrary::get(std::string_view name) {
  // Searching by view builds no string on a hit.
  if (auto it = materials_.find(name); it != materials_.end()) return it->second;
  auto material = std::make_shared<Material>();
  material->name = std::string(name);
  materials_.emplace(std::string(name), material);
  return material;
}

std::shared_ptr<Material> MaterialLibrary::find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

}  // namespace platform
