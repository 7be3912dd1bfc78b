// Framing a board: the rig at its centre, the view angle from its extent along the diagonals.
#include "game/rules/Framing.h"

#include <algorithm>
#include <cmath>

namespace game::rules {
namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kTileReach = 0.5f;  // from a tile's centre to its side

// Rounds to hundredths so that level files stay short and stable.
float hundredths(float v) {
  return std::round(v * 100.0f) / 100.0f;
}

}  // namespace

Framing frame_board(const Level& level) {
  Framing f;
  if (level.tiles.empty()) return f;
  float lo_x = level.tiles[0].pos.x, hi_x = lo_x, lo_z = level.tiles[0].pos.z, hi_z = lo_z;
  float lo_u = lo_x + lo_z, hi_u = lo_u, lo_v = lo_z - lo_x, hi_v = lo_v;
  for (const tls& t : level.tiles) {
    lo_x = std::min(lo_x, t.pos.x);
    hi_x = std::max(hi_x, t.pos.x);
    lo_z = std::min(lo_z, t.pos.z);
    hi_z = std::max(hi_z, t.pos.z);
    lo_u = std::min(lo_u, t.pos.x + t.pos.z);
    hi_u = std::max(hi_u, t.pos.x + t.pos.z);
    lo_v = std::min(lo_v, t.pos.z - t.pos.x);
    hi_v = std::max(hi_v, t.pos.z - t.pos.x);
  }
  // Screen right runs along x + z, screen up along z - x (foreshortened by the pitch).
  const float across = (hi_u - lo_u) / std::sqrt(2.0f) + 2.0f * (kTileReach * std::sqrt(2.0f) + kFrameMargin);
  const float up = ((hi_v - lo_v) / std::sqrt(2.0f) + 2.0f * (kTileReach * std::sqrt(2.0f) + kFrameMargin)) *
                   std::sin(kCameraPitch / kDegrees);
  const float half_height = std::max(across / kReferenceAspect, up) * 0.5f;
  f.camPosition = {hundredths((lo_x + hi_x) * 0.5f), kRigHeight, hundredths((lo_z + hi_z) * 0.5f)};
  f.fieldOfView = hundredths(2.0f * std::atan(half_height / kCameraDistance) * kDegrees);
  const float reach =
      0.5f * std::sqrt((hi_x - lo_x + 1.0f) * (hi_x - lo_x + 1.0f) + (hi_z - lo_z + 1.0f) * (hi_z - lo_z + 1.0f));
  f.fogDistance = {hundredths(kCameraDistance + reach), hundredths(kCameraDistance + reach + kFogDepth)};
  return f;
}

void apply_framing(Level& level) {
  const Framing f = frame_board(level);
  level.camPosition = f.camPosition;
  level.fieldOfView = f.fieldOfView;
  level.fogDistance = f.fogDistance;
}

}  // namespace game::rules
