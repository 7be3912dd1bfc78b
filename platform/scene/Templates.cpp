// Template registry and instantiation.
#include "platform/scene/Templates.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

namespace platform {

// Keeps named builder functions and runs them on demand against one World. The registry offers
// itself as that world's Templates service for as long as it lives; add fills the map, and
// instantiate finds a builder, runs it and returns the address of its root.
Templates::Templates(World& world) : world_(world) {
  world_.provide<Templates>(this);
}

Templates::~Templates() {
  // Clears the service only while it still points here, so a registry provided later stays in
  // place.
  if (world_.find_service<Templates>() == this) world_.provide<Templates>(nullptr);
}

void Templates::add(std::string name, Builder build) {
  // Calling an empty std::function throws, so it is refused before it can reach instantiate.
  if (!build) {
    log::error("template \"{}\" has no builder; not registered", name);
    return;
  }
  if (builders_.count(name) != 0) {
    log::error("template \"{}\" is registered already; kept the first builder", name);
    return;
  }
  builders_.emplace(std::move(name), std::move(build));
}

bool Templates::has(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

GameObject* Templates::instantiate(std::string_view name) {
  const auto it = builders_.find(name);
  if (it == builders_.end()) {
    log::error("template \"{}\" is not registered; no object created", name);
    return nullptr;
  }
  // Map nodes stay put when a builder registers further templates, so `it` remains valid.
  GameObject& root = it->second(world_);
  if (&root.world() != &world_) {
    log::error("template \"{}\" built its object in another world; no object created", name);
    return nullptr;
  }
  return &root;
}

}  // namespace platform
