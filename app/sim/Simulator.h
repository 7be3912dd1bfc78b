// The simulator: reads the command line and the level, plays the moves through a headless play
// session (the game's own code, swipes as touch events) and prints the outcome as JSON.
#pragma once

#include "app/sim/MoveScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimResult.h"
#include "game/state/Records.h"

#include <filesystem>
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

// Scene mode: the real level scene of catalogue entry `options.level`, in a session whose save is
// `saveFolder`. The save is prepared first: the catalogue is `levels`, the current level is the one
// asked for, levels 0 to it are unlocked (progress already saved is kept), the hint stock is set
// when asked for; a save holding nothing starts as a new player. The catalogue of content/levels
// gets its story lines, and the texts the saved language. Each token is followed as a player would
// see it through: a scene change it starts is followed to the new scene. With `options.settings`
// the host's online part is there, as in game mode.
SimResult play_scene(std::vector<Level> levels, const std::vector<SceneToken>& tokens, const SimOptions& options,
                     const std::filesystem::path& saveFolder, std::ostream* trace);

// Game mode: the whole game from the intro, as the window plays it, in a session whose save is
// `saveFolder` (a first start when it holds nothing), with the host's online part read from
// `options.settings` or the save folder's settings.json. The JSON adds what the online part did.
SimResult play_game(const std::vector<SceneToken>& tokens, const SimOptions& options,
                    const std::filesystem::path& saveFolder, std::ostream* trace);

// The whole program: `args` as main receives them. The JSON outcome goes to `out`; a bad input
// gives one line on `err` and status 2. Never throws.
int run_simulator(std::span<const char* const> args, std::ostream& out, std::ostream& err);

}  // namespace game::sim
