// The search's short cut for the plainest swipes: each character, resting at a slot's centre,
// steps onto a tile that neither carries nor flips anything, steps down to one from the second
// floor, steps off the board, pushes a loose tile that nothing waits under, or goes nowhere; and
// the two are never in each other's slots on the way.
//
// Such a swipe ends the same whatever happens between its moments: steps end in frame 30 (60
// after a step down, 6 for an attempt that goes nowhere), a pushed tile looks below in frame 15
// with no character near, nothing is shoved or lifted. So the looks ahead and down give what they
// give on the board at rest, and only the meeting tests need their frames. The clock plays every
// other swipe; a test plays every board reachable on the catalogue and on generated boards both
// ways and compares.
#include "game/rules/ClockProbes.h"
#include "game/rules/Rules.h"
#include "game/rules/SwipeClock.h"

#include <cmath>

namespace game::rules {
namespace {

using platform::Vec3;

// A character's part of a plain swipe.
struct Part {
  bool steps = false;
  bool down = false;   // it steps off the second floor and down to the ground (half a second more)
  bool falls = false;  // it steps off the board
  int push = -1;       // the loose tile it pushes (index among the moving tiles), or -1
  bool meets = false;  // it arrives on a meeting tile: its meeting test follows
  std::int16_t rest = kNoTile;
  bool onWinPos = false;
};

// What the tile a character comes to rest on does; false when it would flip or carry (not plain).
bool rest_on(const Board& board, int record, const ClockCharacter& ch, Part& part) {
  part.rest = static_cast<std::int16_t>(record);
  part.onWinPos = ch.onWinPos;
  if (record == ch.rest) return true;
  if (record < 0) return false;  // the partner's box: the clock knows what follows
  const TileInfo& t = board.tiles[static_cast<std::size_t>(record)];
  if (t.liftOn || t.conveyor != MoveDir::None) return false;
  part.onWinPos = t.endPoint;
  part.meets = t.endPoint;
  return true;
}

// What the look down of a character resting at the centre of slot (x, z) meets, on the ground floor
// or on the second (`upper`): the record of the tile whose top is a tenth below it (the nearest
// made first when two are), or kNoTile. The partner is never in that slot here.
int tile_below(const Board& board, const ClockBoard& w, int x, int z, bool upper) {
  int best = kNoTile;
  const int cell = board.cell(x, z);
  if (cell >= 0) best = (upper ? board.raised : board.ground)[static_cast<std::size_t>(cell)];
  const float top = upper ? kFloorStep : 0.0f;
  const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
  for (std::size_t i = 0; i < board.dynamic.size(); ++i) {
    const Vec3& p = w.dyn[i];
    if (p.y != top || p.x != fx || p.z != fz) continue;
    const int r = board.dynamic[i].record;
    if (best == kNoTile || r < best) best = r;
  }
  return best;
}

// What the look ahead of a character resting at the centre of a slot on the ground floor meets
// (at the second floor's height it meets nothing): the number of tiles in reach, and the nearest,
// how many slots ahead (1 or 2) and its record.
struct Ahead {
  int hits = 0;
  int slots = 0;
  int record = -1;
};

Ahead look_ahead(const Board& board, const ClockBoard& w, const ClockCharacter& ch, MoveDir dir, const Vec3& step) {
  Ahead seen;
  if (ch.pos.y != kGroundRestY) return seen;
  const int cell = board.cell(static_cast<int>(ch.pos.x), static_cast<int>(ch.pos.z));
  if (cell >= 0) {
    const FixedAhead& fixed = board.ahead[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(dir)];
    seen = {fixed.count, fixed.slots, fixed.record};
  }
  // Raised moving tiles (loose ones and raised lifts) in the row ahead, one or two slots on.
  for (std::size_t i = 0; i < board.dynamic.size(); ++i) {
    const Vec3& p = w.dyn[i];
    if (p.y != kFloorStep) continue;
    const float k = step.x != 0.0f ? (p.x - ch.pos.x) * step.x : (p.z - ch.pos.z) * step.z;
    const bool in_row = step.x != 0.0f ? p.z == ch.pos.z : p.x == ch.pos.x;
    if (!in_row || (k != 1.0f && k != 2.0f)) continue;
    const int slots = static_cast<int>(k), r = board.dynamic[i].record;
    if (seen.hits++ == 0 || slots < seen.slots || (slots == seen.slots && r < seen.record)) {
      seen.slots = slots;
      seen.record = r;
    }
  }
  return seen;
}

// Fills `part` for character `c`; false when its part is not plain.
bool plan(const Board& board, const ClockBoard& w, int c, MoveDir dir, const Vec3& step, Part& part) {
  const ClockCharacter& ch = w.ch[static_cast<std::size_t>(c)];
  const Ahead seen = look_ahead(board, w, ch, dir, step);
  bool steps = seen.hits != 2;
  if (seen.hits != 0 && seen.hits != 2 && seen.slots == 1) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(seen.record)];
    if (t.still || t.isLift)
      steps = false;
    else if (t.dynamic >= 0)
      part.push = t.dynamic;
    else
      return false;
  }
  part.steps = steps;
  const Vec3 at = steps ? ch.pos + step : ch.pos;
  const int x = static_cast<int>(at.x), z = static_cast<int>(at.z);
  const bool upper = at.y == kSecondRestY;
  if (const int below = tile_below(board, w, x, z, upper); below != kNoTile) return rest_on(board, below, ch, part);
  if (!steps) return false;
  // Nothing below: a step off the second floor steps down half a floor and looks again.
  if (upper) {
    part.down = true;
    if (const int below = tile_below(board, w, x, z, false); below != kNoTile) return rest_on(board, below, ch, part);
  }
  // Nothing below the ground floor's height: it falls.
  part.falls = true;
  part.rest = ch.rest;
  part.onWinPos = false;
  return true;
}

}  // namespace

bool quick_swipe(const Board& board, ClockBoard& w, MoveDir dir, Outcome& outcome) {
  if (w.theyMet || w.isGameOver || w.ch[0].isFalling || w.ch[1].isFalling || dir == MoveDir::None) return false;
  if (w.isLifted != w.liftOnOff) return false;
  const Vec3 step = board_step(dir);
  // The two stay apart: neither stands where the other steps, nor where it steps from.
  const Vec3 a = w.ch[0].pos, b = w.ch[1].pos;
  auto same_slot = [](const Vec3& p, const Vec3& q) {
    return std::fabs(p.x - q.x) < 0.5f && std::fabs(p.z - q.z) < 0.5f;
  };
  if (same_slot(a, b) || same_slot(a + step, b) || same_slot(b + step, a)) return false;
  auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)) == v; };
  for (const ClockCharacter& ch : w.ch)
    if (!whole(ch.pos.x) || !whole(ch.pos.z) || (ch.pos.y != kGroundRestY && ch.pos.y != kSecondRestY)) return false;
  Part parts[2];
  for (int c = 0; c < 2; ++c)
    if (!plan(board, w, c, dir, step, parts[c])) return false;
  // A pushed tile slides for 0.25 s, then looks below: a character there (or on its way there)
  // would change what it sees, and the clock plays that.
  Vec3 pushed_to[2];
  for (int c = 0; c < 2; ++c) {
    if (parts[c].push < 0) continue;
    pushed_to[c] = w.dyn[static_cast<std::size_t>(parts[c].push)] + step;
    for (int k = 0; k < 2; ++k) {
      const Vec3 from = w.ch[static_cast<std::size_t>(k)].pos;
      if (same_slot(pushed_to[c], from) || same_slot(pushed_to[c], parts[k].steps ? from + step : from)) return false;
    }
  }
  const bool counted = parts[0].steps || parts[1].steps;
  // The meeting tests come a frame after each arrival: at frame 7 after an attempt that went
  // nowhere, 31 after a step, 61 after a step down; each sees the partner's flag as it is then,
  // that is as before when the partner is still on its way.
  int arrival[2];
  for (int c = 0; c < 2; ++c)
    arrival[c] = !parts[c].steps ? kBlockedFrames : parts[c].down ? 2 * kStepFrames : kStepFrames;
  bool met = false;
  for (int c = 0; c < 2; ++c) {
    if (!parts[c].meets) continue;
    const int k = 1 - c;
    met = met || (arrival[k] <= arrival[c] ? parts[k].onWinPos : w.ch[static_cast<std::size_t>(k)].onWinPos);
  }
  for (int c = 0; c < 2; ++c) {
    ClockCharacter& ch = w.ch[static_cast<std::size_t>(c)];
    if (parts[c].steps) ch.pos += step;
    if (parts[c].down) ch.pos.y = kGroundRestY;
    ch.rest = parts[c].rest;
    ch.onWinPos = parts[c].onWinPos;
    ch.isFalling = parts[c].falls;
  }
  for (int c = 0; c < 2; ++c) {
    if (parts[c].push < 0) continue;
    Vec3& tile = w.dyn[static_cast<std::size_t>(parts[c].push)];
    tile = pushed_to[c];
    if (!tile_down_probe(board, w, tile)) tile.y -= 1.0f;
  }
  w.theyMet = met;
  w.isGameOver = parts[0].falls || parts[1].falls;
  if (counted) ++w.moves;
  outcome = counted ? Outcome::Counted : Outcome::Blocked;
  return true;
}

}  // namespace game::rules
