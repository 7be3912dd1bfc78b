// Helpers on the level records.
#include "game/state/Records.h"

namespace game {

std::string_view scene_of(std::string_view name) {
  // Without a dash, find() gives npos and substr() takes the whole name. The view refers to the
  // caller's characters.
  return name.substr(0, name.find('-'));
}

std::string_view title_of(std::string_view name) {
  const std::size_t dash = name.find('-');
  // Only the first dash splits: "A-b-c" gives "b-c".
  return dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
}

float TileBounds::radius() const {
  // Half the diagonal, widened by half a tile at each edge: positions spanning 2 by 3 become 3 by
  // 4, so the radius is 2.5.
  return glm::length(platform::Vec3(hi.x - lo.x + 1.0f, 0.0f, hi.z - lo.z + 1.0f)) * 0.5f;
}

TileBounds tile_bounds(const Level& level) {
  TileBounds bounds;
  if (level.tiles.empty()) return bounds;
  bounds.lo = bounds.hi = level.tiles.front().pos;
  for (const tls& t : level.tiles) {
    bounds.lo = glm::min(bounds.lo, t.pos);
    bounds.hi = glm::max(bounds.hi, t.pos);
  }
  return bounds;
}

}  // namespace game
