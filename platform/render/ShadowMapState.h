// What of the shadow map must be drawn again. The whole map when the light's view, the map's size
// or the set of casters changed; only the part where casters moved, turned or grew by more than
// half a shadow texel otherwise (a spinning star redraws the few texels about it); nothing when
// everything is at rest. Less movement than that does not show, so a breathing character redraws
// its part of the map only now and then.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace platform {

enum class ShadowRedraw { None, Part, Whole };

class ShadowMapState {
 public:
  // Starts the description of this frame's shadows. `tolerance` is how far (world units) a
  // caster's surface may have moved since it was drawn; `ndc_per_unit` how many of the map's
  // normalized units (-1 to 1 across) one world unit spans.
  void begin(const glm::mat4& light_view_projection, int map_size, float tolerance, float ndc_per_unit);
  // One caster, in the order they are drawn: its mesh (any value that tells meshes apart), the
  // mesh's version, its world matrix and how far the mesh reaches from its origin.
  void add_caster(std::uintptr_t mesh, std::uint64_t version, const glm::mat4& model, float reach);
  // What to draw; afterwards the described state counts as drawn (in the part, for Part).
  ShadowRedraw needs_drawing();
  // For Part: the rectangle to draw, in the map's normalized units (min x, min y, max x, max y),
  // and whether caster `index` (in the order added) reaches into it.
  glm::vec4 region() const { return region_; }
  bool in_region(std::size_t index) const;
  // The map's contents are gone (a new texture, a lost context): the next frame draws it whole.
  void invalidate() { drawn_ = false; }

 private:
  struct Caster {
    std::uintptr_t mesh;
    std::uint64_t version;
    glm::mat4 model;
    float reach;
    glm::vec4 bounds;  // in the map: min x, min y, max x, max y
  };
  struct State {
    glm::mat4 light_view_projection{1.0f};
    int map_size = 0;
    std::vector<Caster> casters;
  };
  bool same_layout(const State& a, const State& b) const;
  bool moved(const Caster& a, const Caster& b) const;

  State current_, drawn_state_;
  float tolerance_ = 0.0f;
  float ndc_per_unit_ = 0.0f;
  glm::vec4 region_{0.0f};
  bool drawn_ = false;
};

}  // namespace platform
