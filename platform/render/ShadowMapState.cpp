// The shadow map's redraw decision.
#include "platform/render/ShadowMapState.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {

namespace {
// Compares this frame's shadow casters with those last drawn to choose a whole redraw, a partial
// one or none. Each frame calls begin(), then add_caster() for each mesh, then needs_drawing();
// after a partial answer, in_region() tells which casters to draw. Bounds are rectangles on the
// map, lowest corner in x and y, highest in z and w, and touching ones count as overlapping.
bool overlaps(const glm::vec4& a, const glm::vec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}
}  // namespace

void ShadowMapState::begin(const glm::mat4& light_view_projection, int map_size, float tolerance, float ndc_per_unit) {
  current_.light_view_projection = light_view_projection;
  current_.map_size = map_size;
  current_.casters.clear();
  tolerance_ = tolerance;
  ndc_per_unit_ = ndc_per_unit;
}

void ShadowMapState::add_caster(std::uintptr_t mesh, std::uint64_t version, const glm::mat4& model, float reach) {
  float scale = 0.0f;
  // The longest axis covers uneven scaling: axes of 1, 3 and 2 give 3.
  for (int axis = 0; axis < 3; ++axis) scale = std::max(scale, glm::length(glm::vec3(model[axis])));
  // A texel more all round, for the filtering at the edge.
  const float texel = current_.map_size > 0 ? 2.0f / static_cast<float>(current_.map_size) : 0.0f;
  const float radius = reach * scale * ndc_per_unit_ + texel;
  // The model's last column is its origin. There is no division by w, which suits an orthographic
  // light.
  const glm::vec2 centre(current_.light_view_projection * model[3]);
  current_.casters.push_back(
      Caster{mesh, version, model, reach, glm::vec4(centre - glm::vec2(radius), centre + glm::vec2(radius))});
}

bool ShadowMapState::same_layout(const State& a, const State& b) const {
  if (a.map_size != b.map_size || a.light_view_projection != b.light_view_projection) return false;
  if (a.casters.size() != b.casters.size()) return false;
  // Casters are matched by position, so they must be added in a steady order; the same meshes in
  // another order cause a whole redraw.
  for (std::size_t i = 0; i < a.casters.size(); ++i)
    if (a.casters[i].mesh != b.casters[i].mesh || a.casters[i].version != b.casters[i].version) return false;
  return true;
}

bool ShadowMapState::moved(const Caster& a, const Caster& b) const {
  // How far any point of the mesh can have gone: the change of the matrix's axes times the mesh's
  // reach, plus the change of its origin.
  const glm::mat4 change = a.model - b.model;
  float distance = glm::length(glm::vec3(change[3]));
  for (int axis = 0; axis < 3; ++axis) distance += glm::length(glm::vec3(change[axis])) * std::max(a.reach, b.reach);
  // Written as a negation so that a NaN distance counts as moved.
  return !(distance <= tolerance_);
}

ShadowRedraw ShadowMapState::needs_drawing() {
  if (!drawn_ || !same_layout(current_, drawn_state_)) {
    // Swapping avoids a copy and leaves the old list for begin() to refill. Until then current_
    // holds outdated casters.
    std::swap(current_, drawn_state_);
    drawn_ = true;
    return ShadowRedraw::Whole;
  }
  bool any = false;
  for (std::size_t i = 0; i < current_.casters.size(); ++i) {
    const Caster& now = current_.casters[i];
    const Caster& then = drawn_state_.casters[i];
    if (!moved(now, then)) continue;
    // Covers the old place as well as the new one, since the old shadow has to go.
    const glm::vec4 both(glm::min(glm::vec2(now.bounds), glm::vec2(then.bounds)),
                         glm::max(glm::vec2(now.bounds.z, now.bounds.w), glm::vec2(then.bounds.z, then.bounds.w)));
    region_ = any ? glm::vec4(glm::min(glm::vec2(region_), glm::vec2(both)),
                              glm::max(glm::vec2(region_.z, region_.w), glm::vec2(both.z, both.w)))
                  : both;
    any = true;
  }
  // The drawn state stays untouched, so small steps add up: shifts of 0.4 a frame under a
  // tolerance of 1 cause a redraw on the third.
  if (!any) return ShadowRedraw::None;
  // What the part redraws is now as drawn; casters outside it keep their drawn place.
  for (std::size_t i = 0; i < current_.casters.size(); ++i)
    if (in_region(i)) drawn_state_.casters[i] = current_.casters[i];
  return ShadowRedraw::Part;
}

bool ShadowMapState::in_region(std::size_t index) const {
  // Casters that stood still count too if they reach into the region, as their shadows there are
  // redrawn.
  return index < current_.casters.size() && overlaps(current_.casters[index].bounds, region_);
}

}  // namespace platform
