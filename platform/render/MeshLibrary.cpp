// Meshes by name.
#include "platform/render/MeshLibrary.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>

namespace platform {

// Keeps meshes in a map by name, checking on entry that the indices form whole triangles within
// the vertices, so code drawing a found mesh can rely on that. The library registers itself with
// the world for its lifetime.
MeshLibrary::MeshLibrary(World& world) : world_(world) {
  world_.provide<MeshLibrary>(this);
}

MeshLibrary::~MeshLibrary() {
  // Another library may have registered since, and its registration must survive.
  if (world_.find_service<MeshLibrary>() == this) world_.provide<MeshLibrary>(nullptr);
}

bool MeshLibrary::add(std::string name, MeshData mesh) {
  if (mesh.indices.empty()) {
    log::error("meshes: mesh \"{}\" has no triangles; not added", name);
    return false;
  }
  const auto bad = std::find_if(mesh.indices.begin(), mesh.indices.end(),
                                [&](std::uint32_t i) { return i >= mesh.vertices.size(); });
  if (bad != mesh.indices.end() || mesh.indices.size() % 3 != 0) {
    log::error("meshes: mesh \"{}\" has an index past its {} vertices or a broken triangle; not added", name,
               mesh.vertices.size());
    return false;
  }
  // Replacing a name destroys the old mesh, so pointers that find() gave for it end here. Versions
  // start at 1, which leaves 0 to mean no such mesh.
  meshes_.insert_or_assign(std::move(name), Entry{std::make_shared<MeshData>(std::move(mesh)), next_version_++});
  return true;
}

const MeshData* MeshLibrary::find(std::string_view name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : it->second.mesh.get();
}

std::uint64_t MeshLibrary::version(std::string_view name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? 0 : it->second.version;
}

}  // namespace platform
