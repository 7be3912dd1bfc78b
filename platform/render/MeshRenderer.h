// Draws its object's mesh with a list of materials: shared ones (changes reach every user) or its own.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class MeshRenderer : public Component {
 public:
  std::string mesh;  // mesh by name, drawn by the renderer
  bool cast_shadows = true;
  bool receive_shadows = true;
  // A wide plane facing up under everything else (the scenery's ground): drawn without a picture
  // and with shadow lookups only where shadows can fall, since it covers most of the screen.
  bool ground = false;

  // Adds a shared material slot; a null material is refused with a log line.
  void add_shared_material(std::shared_ptr<Material> material);
  // Adds a slot holding this renderer's own material.
  void add_material(Material material);
  std::size_t material_count() const { return slots_.size(); }

  // The renderer's own material in slot `index`. A slot that still shares its material gets a copy
  // first, so changing it (say, scrolling its texture) changes this renderer only.
  // An index out of range logs a line and gives nullptr.
  Material* material(std::size_t index);
  // The material of slot `index` as drawn, shared or own; nullptr out of range.
  const Material* drawn_material(std::size_t index) const;
  // The shared material of slot `index`: changes reach every renderer sharing it. nullptr out of
  // range or when the slot holds an own material.
  std::shared_ptr<Material> shared_material(std::size_t index) const;
  bool is_shared(std::size_t index) const;

 private:
  struct Slot {
    std::shared_ptr<Material> material;
    bool own = false;
  };
  std::vector<Slot> slots_;
};

}  // namespace platform
