// Meshes by name (a world service): the shapes the renderer draws for each MeshRenderer.
#pragma once

#include "platform/render/Mesh.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class World;

class MeshLibrary {
 public:
  explicit MeshLibrary(World& world);
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;
  ~MeshLibrary();

  // Adds or replaces a mesh. An empty mesh, or one with an index past its vertices, is refused
  // with a log line.
  bool add(std::string name, MeshData mesh);
  const MeshData* find(std::string_view name) const;
  std::uint64_t version(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::size_t size() const { return meshes_.size(); }

 private:
  struct Entry {
    std::shared_ptr<MeshData> mesh;
    std::uint64_t version = 0;
  };
  World& world_;
  std::map<std::string, Entry, std::less<>> meshes_;
  std::uint64_t next_version_ = 1;
};

}  // namespace platform
