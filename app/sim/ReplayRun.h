// Replays in the simulator: reading the one asked for (--replay) and finding the level it names by
// its hash, checking that the run ends as the replay says, and writing a run as one (--save-replay).
#pragma once

#include "app/sim/MoveScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimResult.h"
#include "game/state/ReplayFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game::sim {

// The status of a replay that played but ended otherwise than it says (the level changed, or the
// game's rules did).
inline constexpr int kExitReplayDiffers = 3;
// The longest wait between two moves of a replay that a run plays out; a longer pause is shortened.
inline constexpr double kMaxReplayGapSeconds = 600.0;

struct ReplayPlan {
  Replay replay;
  std::string source;             // the file, for error lines
  std::vector<MoveToken> tokens;  // its moves as move tokens
};

// Reads the replay of --replay into `plan` and gives `options` its seed, frame rate and the frames
// of its moves. An error line, or empty.
std::string load_replay(SimOptions& options, ReplayPlan& plan);

// The board mode's level for a replay: --level-file when given (refused when its hash differs),
// else the level file in `folder` with the replay's hash (its path in `file` when given). An error
// line, or empty.
std::string find_replay_level(const ReplayPlan& plan, const SimOptions& options, const std::filesystem::path& folder,
                              Level& level, std::filesystem::path* file = nullptr);
// The scene mode's level for a replay: the catalogue entry with its hash, which must be --level when
// that is given. An error line, or empty.
std::string find_replay_entry(const ReplayPlan& plan, const SimOptions& options, const std::vector<Level>& catalogue,
                              int& index);

// How the run ended otherwise than the replay says, in one line; empty when it ended the same.
std::string replay_difference(const ReplayPlan& plan, const SimResult& result);

// Writes the run as a replay to --save-replay: the level, the options' seed and frame rate, what
// the level's board took (each swipe, undo, redo and restart, however it was asked for) at the
// frames of the tokens they came in, and how the level stood after them. An error line, or empty.
std::string save_run_replay(const SimOptions& options, const Level& level, const SimResult& result);

}  // namespace game::sim
