// Surface materials: main texture by name, tint colour and texture offset / scale (moving textures).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct Material {
  std::string name;
  std::string texture;  // main texture by picture name; empty = untextured
  Colour colour = kWhite;
  Vec2 texture_offset{0.0f};  // added to texture coordinates; scrolls the picture
  Vec2 texture_scale{1.0f};
};

// Materials shared by name: every renderer that uses one sees its changes.
class MaterialLibrary {
 public:
  // The material of that name, created with defaults (and that name) when it does not exist yet.
  std::shared_ptr<Material> get(std::string_view name);
  std::shared_ptr<Material> find(std::string_view name) const;
  std::size_t size() const { return materials_.size(); }
  void clear() { materials_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace platform
