// Inside the rules: the ray casts of the clock, on the engine's box volumes. A tile's box is
// 1 x 0.5 x 1 below its position, a character's 0.6 x 0.8 x 0.6 above its feet; a box holding the
// ray's origin is not hit, a box is hit up to and including the ray's length (plus the engine's
// small tolerance), and equal distances go to the collider made first.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/SwipeClock.h"

namespace game::rules {

struct ProbeHit {
  int record = -1;  // tile record, or kPartnerHit for a character
  int order = 0;    // creation order, for ties
  float distance = 0.0f;
  platform::Vec3 pos{0.0f};  // the hit object's position
};

// PlayerController's look ahead from character `c` along `step` (1.75, every layer but the
// characters'): the number of tiles hit, and the nearest in `first`.
int forward_probe(const Board& board, const ClockBoard& w, int c, const platform::Vec3& step, ProbeHit& first);

// The look down from `origin` (0.5, every layer: the partner's box too): false when nothing is
// there. `self` is the character looking.
bool downward_probe(const Board& board, const ClockBoard& w, const platform::Vec3& origin, int self, ProbeHit& hit);

// TileMovement's look below after a slide (1.0, every layer but "SecondFloor", so the raised tiles,
// the sliding one among them, are not seen; ground tiles, lifts and characters are).
bool tile_down_probe(const Board& board, const ClockBoard& w, const platform::Vec3& origin);

}  // namespace game::rules
