// The rules every level must keep to be played: the one check that the level loader, the level
// tool's checker and the rules model's board all make, so each refuses the same files with the
// same line.
#pragma once

#include "game/state/Records.h"

#include <optional>
#include <string>

namespace game {

// Most records of a level (Slot records included): a rest tile's record index fits in one byte of
// a search state, and a board this size builds in a moment.
inline constexpr int kMaxLevelRecords = 250;
// Largest board side, in slots.
inline constexpr int kMaxLevelSide = 14;
// Most tiles that can move on one board (loose raised tiles plus lifts).
inline constexpr int kMaxMovingTiles = 24;

// What breaks a rule, with the JSON path of the level file it concerns ("/tiles/4/pos").
struct LevelProblem {
  std::string path;
  std::string reason;
};

// The first record that breaks the rules of our levels, in record order, or nothing: at most
// kMaxLevelRecords records; positions on whole slots, with height 0 for tiles that are built (the
// board raises second-floor tiles itself); a lift is neither a switch nor a meeting tile; exactly
// one start (Zada) and one end (Revu) tile; the board at most kMaxLevelSide slots a side; one tile
// per slot and floor; at most kMaxMovingTiles loose tiles and lifts.
std::optional<LevelProblem> level_problem(const Level& level);

}  // namespace game
