// Replays in the simulator (see ReplayRun.h).
#include "app/sim/ReplayRun.h"

#include "game/state/LevelFile.h"
#include "platform/device/LogText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace game::sim {
namespace {

// Reads a replay into a plan, finds the level it was made on, and after the run compares the
// ending or writes the run out as a new replay. load_replay has to come first: it fills the plan
// that the lookups and the comparison read, and it puts the seed, frame rate and token frames into
// the options the run is played with. Levels are matched by content hash rather than by file name.
// Problems come back as one line of text, and an empty string means there was none.
std::string outcome_text(ReplayOutcome outcome, int moves) {
  return fmt::format("{} with {} moves", replay_outcome_name(outcome), moves);
}

// The win flag is looked at first, so it decides if both are set; with neither set the run simply
// stopped while the level was still open.
ReplayOutcome outcome_of(const LevelRun& run) {
  return run.won ? ReplayOutcome::Win : run.lost ? ReplayOutcome::Lost : ReplayOutcome::Playing;
}

std::string short_hash(const std::string& hash) {
  return hash.substr(0, 12);
}

}  // namespace

std::string load_replay(SimOptions& options, ReplayPlan& plan) {
  plan.source = options.replay->string();
  ReplayFileResult read = read_replay_file(*options.replay);
  if (!read) return read.error;
  plan.replay = std::move(*read.replay);
  // The recorded moves go through the script parser, so a replay is played with the same kind of
  // tokens as --moves.
  const MoveScript script = parse_moves(replay_script(plan.replay));
  if (!script.ok()) return plan.source + ": " + script.error;
  plan.tokens = script.tokens;
  // The options change only after both error returns, so a failed load leaves them as they were.
  options.seed = plan.replay.seed;
  options.fps = plan.replay.fps;
  // A long pause is played out up to kMaxReplayGapSeconds: the moves keep their order and spacing.
  const auto longest = static_cast<std::int64_t>(std::llround(kMaxReplayGapSeconds * plan.replay.fps));
  options.token_frames.clear();
  std::int64_t previous = 0, at = 0;
  // At 60 fps the longest gap is 600 * 60 = 36000 frames. Moves recorded at 100, 50000 and 50030
  // get the frames 100, 36100 and 36130. The first gap is measured from 0, so a long opening wait
  // is shortened too.
  for (const ReplayMove& move : plan.replay.moves) {
    at += std::min(move.frame - previous, longest);
    // Keeps the recorded frame, not the shortened one: the next gap is a difference between two
    // recorded frames.
    previous = move.frame;
    // The run looks these up by token index, so they have to line up with plan.tokens one to one.
    options.token_frames.push_back(at);
  }
  return {};
}

std::string find_replay_level(const ReplayPlan& plan, const SimOptions& options, const std::filesystem::path& folder,
                              Level& level, std::filesystem::path* file) {
  if (!options.level_file.empty()) {
    LevelFileResult read = read_level_file(options.level_file);
    if (!read) return read.error;
    if (const auto why = replay_level_mismatch(plan.replay, *read.level, plan.source)) return *why;
    level = std::move(*read.level);
    if (file) *file = options.level_file;
    return {};
  }
  std::vector<std::filesystem::path> files;
  // With an error code, a folder that cannot be opened yields no entries instead of throwing, and
  // the search ends in the message below.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the choice repeatable when two files have the
  // same hash.
  std::sort(files.begin(), files.end());
  for (const auto& candidate : files) {
    LevelFileResult read = read_level_file(candidate);
    // A file that cannot be read is passed over, so one broken level does not stop the search.
    if (read && level_content_hash(*read.level) == plan.replay.levelHash) {
      level = std::move(*read.level);
      if (file) *file = candidate;
      return {};
    }
  }
  return fmt::format("{}: no level file in {} has the hash of level {} ({}...); give it with --level-file", plan.source,
                     folder.string(), platform::log_quoted(plan.replay.levelName), short_hash(plan.replay.levelHash));
}

std::string find_replay_entry(const ReplayPlan& plan, const SimOptions& options, const std::vector<Level>& catalogue,
                              int& index) {
  if (options.level_given) {
    if (options.level >= static_cast<int>(catalogue.size())) return {};  // the scene mode's own check names it
    const auto why =
        replay_level_mismatch(plan.replay, catalogue[static_cast<std::size_t>(options.level)], plan.source);
    if (why) return *why + fmt::format(" (--level {})", options.level);
    // run_scene_mode passes options.level itself as `index`, so the early return above leaves the
    // number its range check then refuses.
    index = options.level;
    return {};
  }
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (level_content_hash(catalogue[i]) != plan.replay.levelHash) continue;
    index = static_cast<int>(i);
    return {};
  }
  return fmt::format("{}: no level of the catalogue has the hash of level {} ({}...)", plan.source,
                     platform::log_quoted(plan.replay.levelName), short_hash(plan.replay.levelHash));
}

std::string replay_difference(const ReplayPlan& plan, const SimResult& result) {
  const ReplayOutcome played = outcome_of(result.levelRun);
  if (played == plan.replay.outcome && result.levelRun.moves == plan.replay.resultMoves) return {};
  return fmt::format("{}: the replay ends {}, but played now it ends {}", plan.source,
                     outcome_text(plan.replay.outcome, plan.replay.resultMoves),
                     outcome_text(played, result.levelRun.moves));
}

std::string save_run_replay(const SimOptions& options, const Level& level, const SimResult& result) {
  Replay replay = level_replay(level, options.seed, options.fps);
  const LevelRun& run = result.levelRun;
  replay.moves = run.replayMoves;
  replay.outcome = outcome_of(run);
  // The board's own move counter, not the number of steps: replay.moves also holds undos and
  // restarts.
  replay.resultMoves = run.moves;
  std::string error;
  if (!write_replay_file(*options.save_replay, replay, error)) return error;
  return {};
}

}  // namespace game::sim
