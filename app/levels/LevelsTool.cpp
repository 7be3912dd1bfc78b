// The level tool's commands and their command line (CLI11).
#include "app/levels/LevelsTool.h"

#include "app/levels/LevelCheck.h"
#include "app/levels/StatsReport.h"
#include "app/sim/MoveScript.h"
#include "game/rules/Board.h"
#include "game/rules/BoardText.h"
#include "game/rules/Catalogue.h"
#include "game/rules/CatalogueGoals.h"
#include "game/rules/Framing.h"
#include "game/rules/LevelPlay.h"
#include "game/state/LevelFile.h"
#include "game/state/TileEditor.h"
#include "platform/device/Log.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game::levels {
namespace {

namespace fs = std::filesystem;

// Runs the level tool: it parses the command line, picks one command and returns its exit status.
// Results go to `out` and complaints to `err`, so the output can be piped. The commands that take
// many files go on past a bad one and keep the gravest status, while solve and hint share load()
// and report_solution() for their single file. The two commands that make levels write each file
// as they walk their list and stop at the first write that fails. All the options live in locals
// of run_levels_tool, which hands them on to the command it runs.
std::string tokens_text(const std::vector<MoveDir>& path) {
  std::string out;
  for (const MoveDir d : path) {
    if (!out.empty()) out += ' ';
    // Whatever is not Up, Down or Left prints as R, so the path must hold real directions only.
    out += d == MoveDir::Up ? "U" : d == MoveDir::Down ? "D" : d == MoveDir::Left ? "L" : "R";
  }
  return out;
}

// The catalogue's goals on the measures of the files (every one must be measured).
int check_goals(const std::vector<std::string>& files, std::size_t max_states, std::ostream& out, std::ostream& err) {
  rules::StatsOptions options;
  options.max_states = max_states;
  std::vector<rules::CatalogueRow> rows;
  int status = kExitOk;
  for (const std::string& f : files) {
    StatsRow measured;
    std::string error;
    if (measure_level(f, options, measured, error) != Measured::Ok) {
      err << error << "\n";
      // The file is left out of the rows, but the failure stays in the status, so the run cannot
      // end with success even if the remaining files meet the goals.
      status = kExitFailed;
      continue;
    }
    const Level& level = measured.level;
    rules::CatalogueRow row;
    // A name that gives no index gets -1; the level still takes part in the goals.
    row.index = TileEditor::IndexOf(level.name).value_or(-1);
    row.name = level.name + " (" + fs::path(f).filename().string() + ")";
    row.stats = measured.stats;
    row.stored = static_cast<int>(level.hints.size());
    row.board = rules::level_to_text(level);
    rows.push_back(std::move(row));
  }
  // The goals are judged over all the rows together, so this has to wait until each file has been
  // measured.
  const std::vector<std::string> misses = rules::catalogue_goal_misses(rows);
  for (const std::string& m : misses) err << "goal missed: " << m << "\n";
  if (!misses.empty()) return kExitFailed;
  out << "every catalogue goal met\n";
  return status;
}

// Checks each file first and prints afterwards, since the JSON array and the closing totals need
// the whole list. The status keeps the gravest result: verdicts Unproven, Invalid, Unsolvable in
// that order take it from 0 to 1, then to 2, where it stays.
int run_check(const std::vector<std::string>& files, bool json, std::size_t max_states, std::ostream& out,
              std::ostream& err) {
  std::vector<CheckRow> rows;
  int status = kExitOk;
  for (const std::string& f : files) {
    rows.push_back(check_level(f, max_states));
    // This reference is good only until the next push_back, which may move the rows; it is not
    // used past this pass of the loop.
    const CheckRow& r = rows.back();
    if (r.verdict == Verdict::Invalid) {
      err << r.reason << "\n";
      // Set without a test, because bad input outranks a failed check whichever came first.
      status = kExitBadInput;
    } else if (r.verdict != Verdict::Ok && status == kExitOk) {
      status = kExitFailed;
    }
  }
  if (json) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // Invalid rows go in too, so the array has one entry for each file given, in the same order.
    for (const CheckRow& r : rows) all.push_back(to_json(r));
    out << all.dump(1) << "\n";
    return status;
  }
  // The widths here must match those of the row format below, or the headings drift off their
  // columns.
  out << fmt::format("{:<12} {:<10} {:>7} {:>6} {:>9}  {:<26} {}\n", "level", "file", "optimum", "stored", "states",
                     "kinds", "verdict");
  int ok = 0, medals = 0;
  for (const CheckRow& r : rows) {
    out << fmt::format("{:<12} {:<10} {:>7} {:>6} {:>9}  {:<26} {}\n", r.name, r.file.filename().string(), r.optimum,
                       r.stored, r.states, rules::kinds_text(r.kinds), verdict_text(r));
    // An Invalid row's reason has already gone to `err` above, so it is not printed twice.
    if (r.verdict != Verdict::Ok && r.verdict != Verdict::Invalid) out << "    " << r.reason << "\n";
    // The comparison adds 1 or 0. A medal also needs the Ok verdict, so medals never exceed ok.
    ok += r.verdict == Verdict::Ok;
    medals += r.verdict == Verdict::Ok && r.optimum < r.stored;
  }
  out << fmt::format("{} of {} levels proven; {} with a stored solution longer than the optimum\n", ok, rows.size(),
                     medals);
  return status;
}

// Unlike the check, only files that could be measured get a row; the others leave one line on
// `err` and their mark on the status. The table or array can therefore be shorter than the list of
// files.
int run_stats(const std::vector<std::string>& files, bool json, std::size_t max_states, std::ostream& out,
              std::ostream& err) {
  rules::StatsOptions options;
  options.max_states = max_states;
  std::vector<StatsRow> rows;
  int status = kExitOk;
  for (const std::string& f : files) {
    StatsRow row;
    std::string error;
    const Measured m = measure_level(f, options, row, error);
    if (m == Measured::Ok) {
      rows.push_back(std::move(row));
      continue;
    }
    // From here on the file has failed. Invalid input sets the status to 2 whatever it was, while
    // a game too large to measure only raises it from 0 to 1.
    err << error << "\n";
    if (m == Measured::Invalid)
      status = kExitBadInput;
    else if (status == kExitOk)
      status = kExitFailed;
  }
  if (json) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const StatsRow& r : rows) all.push_back(stats_json(r));
    out << all.dump(1) << "\n";
  } else {
    print_stats_table(rows, out);
  }
  return status;
}

// Reads and validates one level for solve and hint; prints the reason and gives kExitBadInput.
int load(const std::string& file, Level& level, std::optional<rules::Board>& board, std::ostream& err) {
  LevelFileResult read = read_level_file(file);
  if (!read) {
    err << read.error << "\n";
    return kExitBadInput;
  }
  // Moved into the caller's level before the board is built, so the board comes from the object
  // that the caller keeps. `read.level` must not be used after this.
  level = std::move(*read.level);
  rules::BoardError bad;
  // `bad` is read only when no board comes back; on success the caller may dereference `board`
  // without a test.
  board = rules::build_board(level, &bad);
  if (!board) {
    err << file << ": " << bad.path << ": " << bad.reason << "\n";
    return kExitBadInput;
  }
  return kExitOk;
}

// Only a found path goes to `out`, as one line of tokens; both kinds of failure go to `err`.
// Unproven means that the state limit ended the search, so a higher limit may still find a win,
// whereas unsolvable is final.
int report_solution(const rules::SolveResult& r, std::ostream& out, std::ostream& err) {
  if (r.status == rules::SolveStatus::Solved) {
    out << tokens_text(r.path) << "\n";
    return kExitOk;
  }
  if (r.status == rules::SolveStatus::Unproven)
    err << "unproven: no win within " << r.states << " states\n";
  else
    err << "unsolvable: no win from here (" << r.states << " states explored)\n";
  return kExitFailed;
}

int run_solve(const std::string& file, std::size_t max_states, std::ostream& out, std::ostream& err) {
  Level level;
  std::optional<rules::Board> board;
  // load() has already printed the reason, so its status is passed on as it is.
  if (const int s = load(file, level, board, err); s != kExitOk) return s;
  rules::SolveLimits limits;
  limits.max_states = max_states;
  return report_solution(rules::solve(*board, rules::start_state(*board), limits), out, err);
}

int run_hint(const std::string& file, const std::string& moves, std::size_t max_states, std::ostream& out,
             std::ostream& err) {
  Level level;
  std::optional<rules::Board> board;
  if (const int s = load(file, level, board, err); s != kExitOk) return s;
  // The whole script is parsed before the first move is played, so a bad token is reported without
  // a search.
  const sim::MoveScript script = sim::parse_moves(moves);
  if (!script.ok()) {
    err << "--moves: " << script.error << "\n";
    return kExitBadInput;
  }
  const rules::Rules rules(*board);
  rules::LevelPlay session(rules);
  // Replays the tokens to reach the position to solve from. A swipe's outcome is not looked at,
  // and a token of another kind, such as a wait, changes nothing here.
  for (const sim::MoveToken& t : script.tokens) {
    if (t.kind == sim::TokenKind::Swipe) session.swipe(t.dir);
    if (t.kind == sim::TokenKind::Undo) session.undo();
    if (t.kind == sim::TokenKind::Reset) session.reset();
  }
  const rules::State& w = session.state();
  // A won position needs no moves, so the line of tokens is empty but still printed, and the
  // status is success.
  if (w.theyMet) {
    out << "\n";
    err << "already won: no moves left to make\n";
    return kExitOk;
  }
  if (w.isGameOver) {
    err << "lost: a character fell; reset the level first\n";
    return kExitFailed;
  }
  rules::SolveLimits limits;
  limits.max_states = max_states;
  // The search starts from the replayed position `w`, not from the level's start as in run_solve,
  // so the path holds only the moves still to make.
  return report_solution(rules::solve(*board, w, limits), out, err);
}

int run_generate(const rules::GeneratorOptions& options, int count, const std::string& dir, std::ostream& out,
                 std::ostream& err) {
  std::error_code ec;
  // A folder that already exists is no error here; `ec` is set only when the folder cannot be
  // made.
  fs::create_directories(dir, ec);
  if (ec) {
    err << "--out " << dir << ": cannot create it: " << ec.message() << "\n";
    return kExitBadInput;
  }
  // All the levels are generated before the first is written, and fewer than `count` may come
  // back.
  const std::vector<rules::Generated> levels = rules::generate_levels(options, count);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // A copy, because the list is const and the name and framing are changed before writing.
    Level level = levels[i].level;
    level.name = "Level1-" + std::to_string(i);
    rules::apply_framing(level);
    // The seed and a three-digit index make the name: seed 7 and index 3 give
    // generated-7-003.json. The same seed and folder give the same names again.
    const fs::path file = fs::path(dir) / fmt::format("generated-{}-{:03}.json", options.seed, i);
    std::string error;
    if (!write_level_file(file, level, error)) {
      err << error << "\n";
      return kExitFailed;
    }
    out << fmt::format("{}  optimum {}  {}\n", file.string(), levels[i].solution.optimum,
                       rules::kinds_text(rules::kinds_used(level, levels[i].solution.path)));
  }
  // The levels that were found stay on disk; only the status tells that the wanted number was not
  // reached.
  if (static_cast<int>(levels.size()) < count) {
    err << "generated " << levels.size() << " of " << count << " levels within the attempts\n";
    return kExitFailed;
  }
  return kExitOk;
}

int run_catalogue(std::uint64_t seed, int from, int to, const std::string& dir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  int status = kExitOk;
  rules::CatalogueMaker maker(seed);
  // Both ends are included, so equal --from and --to make exactly one level.
  for (int i = from; i <= to; ++i) {
    const std::optional<rules::CatalogueLevel> made = maker.make(i);
    if (!made) {
      err << "catalogue level " << i << ": no board with a win came up within the search\n";
      // A level that cannot be made is skipped and the rest are still tried, while a file that
      // cannot be written ends the run below.
      status = kExitFailed;
      continue;
    }
    const fs::path file = fs::path(dir) / fmt::format("{:03}.json", i);
    std::string error;
    if (!write_level_file(file, made->level, LevelAuthoring{made->hintPickups, made->tutorial}, error)) {
      err << error << "\n";
      return kExitFailed;
    }
    const rules::LevelStats& s = made->stats;
    // The shares are fractions and are printed as percentages: 0.125 shows as 12.5%. The miss is
    // shown only when it is above zero.
    out << fmt::format("{}  {}  optimum {}  stored {}  live {}  dead {:.1f}%  random {:.1f}%  tiles {}{}\n",
                       file.string(), made->level.name, s.optimum, made->level.hints.size(), s.liveStates,
                       100.0 * s.deadEndShare, 100.0 * s.randomWinShare, rules::built_tiles(made->level),
                       made->miss > 0.0 ? fmt::format("  misses its targets by {:.2f}", made->miss) : "")
        << std::flush;  // a level can take minutes: show each as it comes
    // A level that misses its targets has still been written; it only turns the exit status to
    // failed.
    if (made->miss > 0.0 && status == kExitOk) status = kExitFailed;
  }
  return status;
}

}  // namespace

int run_levels_tool(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Checks, solves, generates and hints Zada & Revu level files.", "zadarevu-levels"};
  // Exactly one command must be given. The chain of tests after the parse relies on this.
  app.require_subcommand(1);
  // One variable serves check, stats, solve and hint. Only the command that was parsed writes to
  // it, so the default holds when its option is absent.
  std::size_t max_states = kDefaultMaxStates;
  std::vector<std::string> files;
  bool json = false;
  auto* check = app.add_subcommand("check", "validate, play the stored solution and prove the optimum");
  check->add_option("FILE", files, "level files")->required();
  check->add_flag("--json", json, "one JSON array instead of the table");
  bool goals = false;
  check->add_flag("--goals", goals, "also measure the files as the catalogue and check its goals");
  // The lower bound of 1 turns down a limit of 0 at the command line, before any file is read.
  const auto states = CLI::Range(std::size_t{1}, kMostMaxStates);
  check->add_option("--max-states", max_states, "search limit per level")->check(states);
  auto* stats = app.add_subcommand("stats", "measure each level's whole reachable game");
  stats->add_option("FILE", files, "level files")->required();
  stats->add_flag("--json", json, "one JSON array instead of the table");
  stats->add_option("--max-states", max_states, "boards explored at most per level")->check(states);
  std::string file;
  auto* solve = app.add_subcommand("solve", "print the shortest win as simulator tokens");
  solve->add_option("FILE", file, "level file")->required();
  solve->add_option("--max-states", max_states, "search limit")->check(states);
  std::string moves;
  auto* hint = app.add_subcommand("hint", "the shortest win from the position after --moves");
  hint->add_option("FILE", file, "level file")->required();
  hint->add_option("--moves", moves, "tokens played first (U D L R Z reset)")->required();
  hint->add_option("--max-states", max_states, "search limit")->check(states);
  rules::GeneratorOptions gen;
  int count = 1;
  // `dir` is shared by generate and catalogue; both write to the current folder unless --out is
  // given.
  std::string kinds, dir = ".";
  auto* generate = app.add_subcommand("generate", "write levels with a unique, interesting shortest win");
  generate->add_option("--seed", gen.seed, "random seed")->required();
  generate->add_option("--count", count, "levels wanted")->required()->check(CLI::Range(1, 1000));
  generate->add_option("--kinds", kinds, "ideas to use: push,still,conveyor,lift");
  generate->add_option("--min-moves", gen.min_moves, "shortest win at least")->check(CLI::Range(1, 60));
  generate->add_option("--max-moves", gen.max_moves, "shortest win at most")->check(CLI::Range(1, 60));
  generate->add_option("--out", dir, "folder for the level files");
  std::uint64_t cat_seed = 1;
  // `to` is the last index and not a count, hence the - 1.
  int from = 0, to = rules::kCatalogueSize - 1;
  auto* catalogue = app.add_subcommand("catalogue", "make the catalogue's levels NNN.json from its plan");
  catalogue->add_option("--seed", cat_seed, "random seed");
  catalogue->add_option("--from", from, "first index")->check(CLI::Range(0, rules::kCatalogueSize - 1));
  catalogue->add_option("--to", to, "last index")->check(CLI::Range(0, rules::kCatalogueSize - 1));
  catalogue->add_option("--out", dir, "folder for the level files");
  // CLI11 would only say that a command is required.
  const auto known = [&app](std::string_view word) {
    // With an empty filter CLI11 lists each defined command; without an argument it would list
    // only the parsed ones, and nothing has been parsed yet.
    for (const CLI::App* command : app.get_subcommands({}))
      if (command->get_name() == word) return true;
    return false;
  };
  // args[0] is the program's name, so the command is args[1]. A word that starts with a dash, such
  // as --help, is left to the parser.
  if (args.size() > 1 && !std::string_view(args[1]).starts_with("-") && !known(args[1])) {
    err << "zadarevu-levels: \"" << args[1] << "\" is not a command (check, stats, solve, hint, generate, catalogue)\n";
    return kExitBadInput;
  }
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler must stand before the general one, or a
    // request for help would end as bad input.
    out << app.help();
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Keeps the complaint on a single line, since the parser's message may span several.
    std::replace(what.begin(), what.end(), '\n', ' ');
    err << "zadarevu-levels: " << what << "\n";
    return kExitBadInput;
  }
  platform::log::set_stderr(false);  // the game's own lines would interleave with the table
  // The destructor turns the log back on however the function is left, by any return below or by
  // an exception. It always sets true, whatever the setting was before.
  struct Restore {
    ~Restore() { platform::log::set_stderr(true); }
  } restore;
  if (*check) {
    const int status = run_check(files, json, max_states, out, err);
    if (!goals) return status;
    // The goals are checked even if a file failed above, so one run shows both kinds of problem.
    // The first check's status wins when it is not success.
    const int met = check_goals(files, max_states, out, err);
    return status != kExitOk ? status : met;
  }
  if (*stats) return run_stats(files, json, max_states, out, err);
  if (*solve) return run_solve(file, max_states, out, err);
  if (*hint) return run_hint(file, moves, max_states, out, err);
  if (*catalogue) {
    // The parser tests each bound by itself, so only their order is left to test here.
    if (from > to) {
      err << "zadarevu-levels: catalogue --from " << from << " is above --to " << to << ": no level to make\n";
      return kExitBadInput;
    }
    return run_catalogue(cat_seed, from, to, dir, out, err);
  }
  // Only generate can reach this point, as each other command has returned above.
  std::string error;
  if (!rules::parse_kinds(kinds, gen.kinds, error)) {
    err << "zadarevu-levels: --kinds: " << error << "\n";
    return kExitBadInput;
  }
  // Compares the final values, so one option given alone is held against the other's default.
  if (gen.min_moves > gen.max_moves) {
    err << "zadarevu-levels: --min-moves " << gen.min_moves << " is above --max-moves " << gen.max_moves << "\n";
    return kExitBadInput;
  }
  return run_generate(gen, count, dir, out, err);
}

}  // namespace game::levels
