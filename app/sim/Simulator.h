// The simulator: reads the command line and the level, plays the moves through a headless play
// session (the game's own code, swipes as touch events) and prints the outcome as JSON.
#pragma once

#include "app/sim/MoveScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimResult.h"
#include "game/state/Records.h"

#include <ostream>
#include <span>
#include <vector>

namespace game::sim {

// After the last token: the longest wait for the win or the loss to come through.
inline constexpr double kEndSeconds = 5.0;

inline constexpr int kExitPlayed = 0;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitInternal = 1;  // something failed that is no fault of the input

// Plays `level` with `tokens`: frames until the characters are ready, each token followed by
// frames until the board has settled, then up to kEndSeconds until the level is won or lost.
// With `trace`, one JSON line per frame event goes there.
SimResult play_level(Level level, const std::vector<MoveToken>& tokens, const SimOptions& options, std::ostream* trace);

// The whole program: `args` as main receives them. The JSON outcome goes to `out`; a bad input
// gives one line on `err` and status 2. Never throws.
int run_simulator(std::span<const char* const> args, std::ostream& out, std::ostream& err);

}  // namespace game::sim
