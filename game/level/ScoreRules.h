// The scoring rules of a won level: stars from the moves against the target, the medal, the best
// result. Pure functions, so the rules are tested on their own.
#pragma once

#include <cstdint>

namespace game {

inline constexpr float kTwoStarRatio = 0.75f;  // target ÷ moves at or above this earns two stars
inline constexpr int kMaxStars = 3;

// Stars a win shows: with r = target ÷ moves (floating point), 3 when r ≥ 1, 2 when r ≥ 0.75,
// otherwise 1. A win with no moves counted shows 3.
int StarsForWin(std::int32_t targetMoves, std::int32_t moves);

// The stored count after a win showing `shown`: it never goes down.
int StoredStarsAfterWin(std::int32_t stored, int shown);

// A win with fewer moves than the target earns a medal.
bool EarnsMedal(std::int32_t targetMoves, std::int32_t moves);

// The best result after a win: `moves` when there was none yet (0) or it beats the stored one.
std::int32_t BestMovesAfterWin(std::int32_t bestMoves, std::int32_t moves);

}  // namespace game
