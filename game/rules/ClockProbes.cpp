// The clock's ray casts (see ClockProbes.h).
#include "game/rules/ClockProbes.h"

#include <cmath>

namespace game::rules {
namespace {

using platform::Vec3;

constexpr float kForwardLength = 1.75f;
constexpr float kDownLength = 0.5f;
constexpr float kTileDownLength = 1.0f;
constexpr float kLengthTolerance = 1e-5f;  // as the engine's ray length tolerance
constexpr float kTileHalf = 0.5f;
constexpr float kTileHeight = 0.5f;
constexpr float kCharacterHalf = 0.3f;
constexpr float kCharacterHeight = 0.8f;
constexpr int kForwardCells = 3;  // the probe's length reaches into at most three slots ahead

// Entry distance of a ray along x or z into the tile box under `p`, or negative when it misses.
float tile_entry_ahead(const Vec3& p, const Vec3& o, bool along_x, bool positive) {
  if (o.y < p.y - kTileHeight || o.y > p.y) return -1.0f;
  if (along_x) {
    if (o.z < p.z - kTileHalf || o.z > p.z + kTileHalf) return -1.0f;
    return positive ? (p.x - kTileHalf) - o.x : o.x - (p.x + kTileHalf);
  }
  if (o.x < p.x - kTileHalf || o.x > p.x + kTileHalf) return -1.0f;
  return positive ? (p.z - kTileHalf) - o.z : o.z - (p.z + kTileHalf);
}

// Entry distance of a ray straight down into the box [lo, hi] whose top is `top`, or negative.
float entry_below(float lo_x, float hi_x, float lo_z, float hi_z, float top, const Vec3& o) {
  if (o.x < lo_x || o.x > hi_x || o.z < lo_z || o.z > hi_z) return -1.0f;
  return o.y - top;
}

float tile_entry_below(const Vec3& p, const Vec3& o) {
  return entry_below(p.x - kTileHalf, p.x + kTileHalf, p.z - kTileHalf, p.z + kTileHalf, p.y, o);
}

float character_entry_below(const Vec3& p, const Vec3& o) {
  return entry_below(p.x - kCharacterHalf, p.x + kCharacterHalf, p.z - kCharacterHalf, p.z + kCharacterHalf,
                     p.y + kCharacterHeight, o);
}

// Nearest whole slot, floor(v + 0.5); positions on the board are never near a half slot, so no tie
// rule is needed. Written out because the library's floor is a call on common targets.
int slot_round(float v) {
  const float t = v + 0.5f;
  const int i = static_cast<int>(t);
  return static_cast<float>(i) > t ? i - 1 : i;
}

}  // namespace

int forward_probe(const Board& board, const ClockBoard& w, int c, const Vec3& step, ProbeHit& first) {
  const Vec3 o = w.ch[static_cast<std::size_t>(c)].pos;
  // Every tile's box tops out at the second floor: a probe from higher up meets nothing.
  if (o.y > kFloorStep) return 0;
  const bool along_x = step.x != 0.0f;
  const bool positive = along_x ? step.x > 0.0f : step.z > 0.0f;
  int hits = 0;
  auto take = [&](float d, const Vec3& p, int record) {
    if (d < 0.0f || d > kForwardLength + kLengthTolerance) return;
    const int order = Board::tile_order(record);
    if (hits == 0 || d < first.distance || (d == first.distance && order < first.order)) first = {record, order, d, p};
    ++hits;
  };
  // The fixed tiles of the slots ahead: the ray runs along their row, within their width, so only
  // their floor's height range and the distance to their near face decide.
  const int sx = slot_round(o.x);
  const int sz = slot_round(o.z);
  const int home = board.cell(sx, sz);
  if (o.y == kGroundRestY && home >= 0 && static_cast<float>(sx) == o.x && static_cast<float>(sz) == o.z) {
    // Resting on the ground floor at a slot's centre: the fixed tiles ahead are known already.
    const int d = along_x ? (positive ? 1 : 0) : (positive ? 2 : 3);
    const FixedAhead& seen = board.ahead[static_cast<std::size_t>(home) * 4 + static_cast<std::size_t>(d)];
    if (seen.count > 0) {
      const int k = seen.slots;
      const Vec3 p(static_cast<float>(sx + (along_x ? (positive ? k : -k) : 0)), kFloorStep,
                   static_cast<float>(sz + (along_x ? 0 : (positive ? k : -k))));
      hits = seen.count;
      first = {seen.record, Board::tile_order(seen.record), static_cast<float>(k) - kTileHalf, p};
    }
    const std::size_t moving = board.dynamic.size();
    for (std::size_t i = 0; i < moving; ++i) {
      const Vec3& p = w.dyn[i];
      if (o.y > p.y || o.y < p.y - kTileHeight) continue;
      take(tile_entry_ahead(p, o, along_x, positive), p, board.dynamic[i].record);
    }
    return hits;
  }
  const int dx = along_x ? (positive ? 1 : -1) : 0;
  const int dz = along_x ? 0 : (positive ? 1 : -1);
  const bool meets_ground = o.y >= -kTileHeight && o.y <= 0.0f;
  const bool meets_raised = o.y >= kFloorStep - kTileHeight && o.y <= kFloorStep;
  if (meets_ground || meets_raised) {
    const float from = along_x ? o.x : o.z;
    for (int k = 1; k <= kForwardCells; ++k) {
      const int x = sx + k * dx, z = sz + k * dz;
      const int cell = board.cell(x, z);
      if (cell < 0) break;
      const auto cu = static_cast<std::size_t>(cell);
      const float centre = static_cast<float>(along_x ? x : z);
      const float d = positive ? (centre - kTileHalf) - from : from - (centre + kTileHalf);
      if (meets_ground && board.ground[cu] >= 0)
        take(d, Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)), board.ground[cu]);
      if (meets_raised && board.raised[cu] >= 0)
        take(d, Vec3(static_cast<float>(x), kFloorStep, static_cast<float>(z)), board.raised[cu]);
    }
  }
  for (std::size_t i = 0; i < board.dynamic.size(); ++i) {
    const Vec3& p = w.dyn[i];
    if (o.y > p.y || o.y < p.y - kTileHeight) continue;  // the ray passes above or below this tile
    take(tile_entry_ahead(p, o, along_x, positive), p, board.dynamic[i].record);
  }
  return hits;
}

bool downward_probe(const Board& board, const ClockBoard& w, const Vec3& o, int self, ProbeHit& hit) {
  bool found = false;
  auto take = [&](float d, const Vec3& p, int record, int order) {
    if (d < 0.0f || d > kDownLength + kLengthTolerance) return;
    if (found && (d > hit.distance || (d == hit.distance && order > hit.order))) return;
    hit = {record, order, d, p};
    found = true;
  };
  // The fixed tiles of the slot below: the ray falls within their width, so only the height of
  // their tops decides.
  const int x = slot_round(o.x), z = slot_round(o.z);
  const int cell = board.cell(x, z);
  if (cell >= 0) {
    const auto cu = static_cast<std::size_t>(cell);
    if (const std::int16_t r = board.ground[cu]; r >= 0)
      take(o.y, Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)), r, Board::tile_order(r));
    if (const std::int16_t r = board.raised[cu]; r >= 0)
      take(o.y - kFloorStep, Vec3(static_cast<float>(x), kFloorStep, static_cast<float>(z)), r, Board::tile_order(r));
  }
  const std::size_t moving = board.dynamic.size();
  for (std::size_t i = 0; i < moving; ++i) {
    const Vec3& p = w.dyn[i];
    // Its top first: most moving tiles stand out of the probe's reach in height.
    const float d = o.y - p.y;
    if (d < 0.0f || d > kDownLength + kLengthTolerance) continue;
    if (std::fabs(p.x - o.x) > kTileHalf || std::fabs(p.z - o.z) > kTileHalf) continue;
    const int r = board.dynamic[i].record;
    take(tile_entry_below(p, o), p, r, Board::tile_order(r));
  }
  const int partner = 1 - self;
  const Vec3 pp = w.ch[static_cast<std::size_t>(partner)].pos;
  const int partner_record = partner == 0 ? board.zada_record : board.revu_record;
  take(character_entry_below(pp, o), pp, kPartnerHit, Board::character_order(partner_record));
  return found;
}

bool tile_down_probe(const Board& board, const ClockBoard& w, const Vec3& o) {
  auto within = [](float d) { return d >= 0.0f && d <= kTileDownLength + kLengthTolerance; };
  const int cell = board.cell(slot_round(o.x), slot_round(o.z));
  if (cell >= 0) {
    const std::int16_t r = board.ground[static_cast<std::size_t>(cell)];
    if (r >= 0 && within(tile_entry_below(built_position(board.tiles[static_cast<std::size_t>(r)]), o))) return true;
  }
  for (std::size_t i = static_cast<std::size_t>(board.loose_count); i < board.dynamic.size(); ++i)
    if (within(tile_entry_below(w.dyn[i], o))) return true;
  for (const ClockCharacter& ch : w.ch)
    if (within(character_entry_below(ch.pos, o))) return true;
  return false;
}

}  // namespace game::rules
