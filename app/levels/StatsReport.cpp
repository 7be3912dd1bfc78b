// Measuring level files and printing the measures.
#include "app/levels/StatsReport.h"

#include "game/rules/Board.h"
#include "game/state/LevelFile.h"

#include <fmt/format.h>

namespace game::levels {

// Measures level files and lays the measures out as table rows or JSON objects. A file passes
// through reading, board building and the measuring itself, and the return value tells which
// outcome was met, with `error` set for each one but Ok. The reports print what they are given
// without testing for completeness, so the caller should pass on only rows that came back Ok.
Measured measure_level(const std::filesystem::path& file, const rules::StatsOptions& options, StatsRow& row,
                       std::string& error) {
  row.file = file;
  const LevelFileResult read = read_level_file(file);
  if (!read) {
    error = read.error;
    return Measured::Invalid;
  }
  rules::BoardError bad;
  const auto board = rules::build_board(*read.level, &bad);
  if (!board) {
    error = file.string() + ": " + bad.path + ": " + bad.reason;
    return Measured::Invalid;
  }
  // Copied before the measuring, so the row holds the level even when its game proves too large.
  row.level = *read.level;
  row.stats = rules::level_stats(*board, options);
  // An incomplete measure covers only part of the game, so it is refused rather than reported as
  // the whole.
  if (!row.stats.complete) {
    error = file.string() + ": more than " + std::to_string(options.max_states) +
            " reachable boards, not measured (raise --max-states)";
    return Measured::TooLarge;
  }
  return Measured::Ok;
}

nlohmann::ordered_json stats_json(const StatsRow& row) {
  const rules::LevelStats& s = row.stats;
  nlohmann::ordered_json j;
  j["file"] = row.file.string();
  j["optimum"] = s.optimum;
  j["liveStates"] = s.liveStates;
  // The shares stay fractions here: 0.25 in the JSON is 25.0% in the table.
  j["deadEndShare"] = s.deadEndShare;
  j["shortestWins"] = s.shortestWins;
  j["lowerBound"] = s.lowerBound;
  j["winningFirstMoves"] = s.winningFirstMoves;
  j["randomWinShare"] = s.randomWinShare;
  return j;
}

void print_stats_table(const std::vector<StatsRow>& rows, std::ostream& out) {
  out << fmt::format("{:<10} {:>7} {:>5} {:>9} {:>6} {:>9} {:>6} {:>7} {:>7}\n", "file", "optimum", "bound", "live",
                     "dead", "shortest", "first", "random", "forced");
  for (const StatsRow& r : rows) {
    const rules::LevelStats& s = r.stats;
    // The percent sign takes one place of the column, so "dead" is 5 wide plus the sign under a
    // heading of 6, and "random" is 6 plus the sign under 7.
    out << fmt::format("{:<10} {:>7} {:>5} {:>9} {:>5.1f}% {:>9} {:>6} {:>6.1f}% {:>7}\n", r.file.filename().string(),
                       s.optimum, s.lowerBound, s.liveStates, 100.0 * s.deadEndShare, s.shortestWins,
                       s.winningFirstMoves, 100.0 * s.randomWinShare, s.forcedRun);
  }
}

}  // namespace game::levels
