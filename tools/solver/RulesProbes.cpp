// The rules model's ray casts, on the engine's box volumes: a tile's box is 1 x 0.5 x 1 below its
// position, a character's 0.6 x 0.8 x 0.6 above its feet; a box holding the ray's origin is not
// hit, a box is hit up to and including the ray's length (plus the engine's small tolerance), and
// equal distances go to the collider made first.
#include "tools/solver/RulesModel.h"

#include <cmath>

namespace game::solver {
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

struct Box {
  Vec3 lo;
  Vec3 hi;
};

Box tile_box(const Vec3& p) {
  return {{p.x - kTileHalf, p.y - kTileHeight, p.z - kTileHalf}, {p.x + kTileHalf, p.y, p.z + kTileHalf}};
}
Box character_box(const Vec3& p) {
  return {{p.x - kCharacterHalf, p.y, p.z - kCharacterHalf},
          {p.x + kCharacterHalf, p.y + kCharacterHeight, p.z + kCharacterHalf}};
}

// Entry distance of a ray along x or z (horizontal), or negative when it misses.
float horizontal_entry(const Box& b, const Vec3& o, bool along_x, bool positive) {
  if (o.y < b.lo.y || o.y > b.hi.y) return -1.0f;
  if (along_x) {
    if (o.z < b.lo.z || o.z > b.hi.z) return -1.0f;
    return positive ? b.lo.x - o.x : o.x - b.hi.x;
  }
  if (o.x < b.lo.x || o.x > b.hi.x) return -1.0f;
  return positive ? b.lo.z - o.z : o.z - b.hi.z;
}

// Entry distance of a ray straight down, or negative when it misses.
float downward_entry(const Box& b, const Vec3& o) {
  if (o.x < b.lo.x || o.x > b.hi.x || o.z < b.lo.z || o.z > b.hi.z) return -1.0f;
  return o.y - b.hi.y;
}

// Nearest whole slot; positions on the board are never near a half slot, so no tie rule is needed.
int slot_round(float v) {
  return static_cast<int>(std::floor(v + 0.5f));
}

Vec3 fixed_position(const TileInfo& t) {
  return {static_cast<float>(t.x), t.secondFloor ? kFloorStep : 0.0f, static_cast<float>(t.z)};
}

}  // namespace

int RulesModel::forward_probe(int c, const Vec3& step, Hit& first) const {
  const Vec3 o = w_->ch[static_cast<std::size_t>(c)].pos;
  // Every tile's box tops out at the second floor (0.5): a probe from higher up meets nothing.
  if (o.y > kFloorStep) return 0;
  const bool along_x = step.x != 0.0f;
  const bool positive = along_x ? step.x > 0.0f : step.z > 0.0f;
  int hits = 0;
  auto consider = [&](const Vec3& p, int record) {
    const float d = horizontal_entry(tile_box(p), o, along_x, positive);
    if (d < 0.0f || d > kForwardLength + kLengthTolerance) return;
    const int order = Board::tile_order(record);
    if (hits == 0 || d < first.distance || (d == first.distance && order < first.order)) first = {record, order, d, p};
    ++hits;
  };
  const int sx = slot_round(o.x);
  const int sz = slot_round(o.z);
  const int dx = along_x ? (positive ? 1 : -1) : 0;
  const int dz = along_x ? 0 : (positive ? 1 : -1);
  for (int k = 1; k <= 3; ++k) {
    const int cell = board_.cell(sx + k * dx, sz + k * dz);
    if (cell < 0) break;
    for (const std::int16_t r :
         {board_.ground[static_cast<std::size_t>(cell)], board_.raised[static_cast<std::size_t>(cell)]})
      if (r >= 0) consider(fixed_position(board_.tiles[static_cast<std::size_t>(r)]), r);
  }
  for (std::size_t i = 0; i < board_.dynamic.size(); ++i) {
    const Vec3& p = w_->dyn[i];
    if (o.y > p.y || o.y < p.y - kTileHeight) continue;  // the ray passes above or below this tile
    consider(p, board_.dynamic[i].record);
  }
  return hits;
}

bool RulesModel::downward_probe(const Vec3& o, int self, Hit& hit) const {
  bool found = false;
  auto consider = [&](const Box& box, const Vec3& p, int record, int order) {
    const float d = downward_entry(box, o);
    if (d < 0.0f || d > kDownLength + kLengthTolerance) return;
    if (found && (d > hit.distance || (d == hit.distance && order > hit.order))) return;
    hit = {record, order, d, p};
    found = true;
  };
  const int cell = board_.cell(slot_round(o.x), slot_round(o.z));
  if (cell >= 0) {
    for (const std::int16_t r :
         {board_.ground[static_cast<std::size_t>(cell)], board_.raised[static_cast<std::size_t>(cell)]}) {
      if (r < 0) continue;
      const Vec3 p = fixed_position(board_.tiles[static_cast<std::size_t>(r)]);
      consider(tile_box(p), p, r, Board::tile_order(r));
    }
  }
  for (std::size_t i = 0; i < board_.dynamic.size(); ++i) {
    const Vec3& p = w_->dyn[i];
    if (std::fabs(p.x - o.x) > kTileHalf || std::fabs(p.z - o.z) > kTileHalf) continue;
    const int r = board_.dynamic[i].record;
    consider(tile_box(p), p, r, Board::tile_order(r));
  }
  const int partner = 1 - self;
  const Vec3 pp = w_->ch[static_cast<std::size_t>(partner)].pos;
  consider(character_box(pp), pp, kPartnerHit, Board::character_order(char_record_[static_cast<std::size_t>(partner)]));
  return found;
}

// TileMovement's look below after a slide: every layer but "SecondFloor", so the raised tiles
// (the sliding one among them) are not seen; ground tiles, lifts and characters are.
bool RulesModel::tile_down_probe(const Vec3& o) const {
  auto hits = [&](const Box& box) {
    const float d = downward_entry(box, o);
    return d >= 0.0f && d <= kTileDownLength + kLengthTolerance;
  };
  const int cell = board_.cell(slot_round(o.x), slot_round(o.z));
  if (cell >= 0) {
    const std::int16_t r = board_.ground[static_cast<std::size_t>(cell)];
    if (r >= 0 && hits(tile_box(fixed_position(board_.tiles[static_cast<std::size_t>(r)])))) return true;
  }
  for (std::size_t i = static_cast<std::size_t>(board_.loose_count); i < board_.dynamic.size(); ++i)
    if (hits(tile_box(w_->dyn[i]))) return true;
  for (const CharacterState& ch : w_->ch)
    if (hits(character_box(ch.pos))) return true;
  return false;
}

}  // namespace game::solver
