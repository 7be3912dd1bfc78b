// Scoring rules (see ScoreRules.h).
#include "game/level/ScoreRules.h"

#include <algorithm>

namespace game {

int StarsForWin(std::int32_t targetMoves, std::int32_t moves) {
  // Also keeps zero out of the division below.
  if (moves <= 0) return kMaxStars;
  // Without the casts, 9 / 12 would be 0. With target 9, 12 moves give 0.75 and two stars; 13 give
  // about 0.69 and one.
  const float ratio = static_cast<float>(targetMoves) / static_cast<float>(moves);
  if (ratio >= 1.0f) return 3;
  if (ratio >= kTwoStarRatio) return 2;
  return 1;
}

int StoredStarsAfterWin(std::int32_t stored, int shown) {
  return std::max(stored, shown);
}

bool EarnsMedal(std::int32_t targetMoves, std::int32_t moves) {
  return moves < targetMoves;
}

std::int32_t BestMovesAfterWin(std::int32_t bestMoves, std::int32_t moves) {
  return (bestMoves == 0 || bestMoves > moves) ? moves : bestMoves;
}

}  // namespace game
