// Checking one level file: read it, build its board, play its stored solution in the game and in
// the rules model, and prove its optimum with the search.
#include "app/levels/LevelCheck.h"

#include "app/sim/Simulator.h"
#include "game/rules/Board.h"
#include "game/rules/LevelPlay.h"
#include "game/state/LevelFile.h"

namespace game::levels {

// Judges one level file and turns the judgement into text or JSON. The path runs from reading the
// file to building its board, then to the search, then to two replays of the stored solution, one
// in the rules model and one in the game. Each stage fills a part of one CheckRow, and the first
// stage that fails settles its verdict and reason. The search's numbers go into the row before any
// verdict is chosen, so a row whose stored solution fails still shows its optimum.
rules::Kinds board_kinds(const Level& level) {
  rules::Kinds k;
  for (const tls& t : level.tiles) {
    const bool second = t.type == TileType::Empty2nd || t.type == TileType::Robot;
    k.push = k.push || (second && !t.still);
    k.still = k.still || (second && t.still);
    k.conveyor = k.conveyor || conveyor_direction(t.type) != MoveDir::None;
    k.lift = k.lift || t.type == TileType::Lift || t.liftOn;
  }
  return k;
}

namespace {

// Plays the stored solution through the simulator's own code (the game, swipes as touches).
bool wins_in_game(const Level& level) {
  std::vector<sim::MoveToken> tokens;
  for (const hint& h : level.hints) {
    sim::MoveToken t;
    t.kind = sim::TokenKind::Swipe;
    t.dir = h.dir;
    t.text = std::string(enum_name(h.dir));
    tokens.push_back(t);
  }
  const sim::SimResult r = sim::play_level(level, tokens, sim::SimOptions{}, nullptr);
  // The move counts must agree as well, so a stored swipe that the game did not count fails the
  // level even if the characters met.
  return r.theyMet && r.showWin && !r.isGameOver && r.moves == static_cast<int>(level.hints.size());
}

// The stored solution in the rules model: the last move, and only it, brings the win.
bool wins_in_model(const rules::Board& board, const Level& level, std::string& why) {
  const rules::Rules rules(board);
  rules::LevelPlay session(rules);
  for (std::size_t i = 0; i < level.hints.size(); ++i) {
    // Tested before each swipe, so a win that comes early is caught while moves are left. With 5
    // stored moves and a win on the third, the test fires at i = 3 and reports a win after 3 of 5.
    if (session.state().theyMet) {
      why = "the stored solution wins after " + std::to_string(i) + " of its " + std::to_string(level.hints.size()) +
            " moves";
      return false;
    }
    // A swipe with any other outcome makes the stored solution wrong, even if the later moves
    // would still win. The message counts from 1, so index 0 is move 1.
    if (session.swipe(level.hints[i].dir) != rules::Outcome::Counted) {
      why = "stored move " + std::to_string(i + 1) + " (" + std::string(enum_name(level.hints[i].dir)) +
            ") is not a move";
      return false;
    }
  }
  // The loop tests only before a swipe, so the state after the last one is judged here.
  const rules::State& w = session.state();
  if (!w.theyMet || w.isGameOver) {
    why = w.isGameOver ? "the stored solution makes a character fall" : "the stored solution does not meet";
    return false;
  }
  return true;
}

}  // namespace

CheckRow check_level(const std::filesystem::path& file, std::size_t max_states) {
  CheckRow row;
  row.file = file;
  // A new row starts as Invalid, so the early returns below only have to set the reason.
  LevelFileResult read = read_level_file(file);
  if (!read) {
    row.reason = read.error;
    return row;
  }
  const Level& level = *read.level;
  row.name = level.name;
  row.stored = static_cast<int>(level.hints.size());
  // Set before the board is built, so a level that breaks the rules still lists its kinds.
  row.kinds = board_kinds(level);
  rules::BoardError bad;
  const auto board = rules::build_board(level, &bad);
  if (!board) {
    row.reason = file.string() + ": " + bad.path + ": " + bad.reason;
    return row;
  }
  // Without this stop, an empty solution would skip the replay loop and be reported as one that
  // does not meet.
  if (level.hints.empty()) {
    row.reason = file.string() + ": /hints: a level needs its stored solution";
    return row;
  }
  rules::SolveLimits limits;
  limits.max_states = max_states;
  // A search cut short by max_states still returns a result; its status is read only at the end of
  // the chain below.
  const rules::SolveResult r = rules::solve(*board, rules::start_state(*board), limits);
  row.optimum = r.optimum;
  row.shortest_count = r.shortest_count;
  row.states = r.states;
  std::string why;
  // The order of the chain decides which problem is named when there are several. The model goes
  // first because it can say which move went wrong; the game only gives a yes or no. The loop test
  // runs only once both replays have won, and it comes before the search status, so a reachable
  // loop is reported even when the optimum is unproven.
  if (!wins_in_model(*board, level, why)) {
    row.verdict = Verdict::StoredLoses;
    row.reason = file.string() + ": /hints: " + why + " (rules model)";
  } else if (!wins_in_game(level)) {
    row.verdict = Verdict::StoredLoses;
    row.reason = file.string() + ": /hints: the stored solution does not win in the game";
  } else if (const std::size_t loops = rules::reachable_endless_swipes(*board, max_states); loops > 0) {
    row.verdict = Verdict::Endless;
    row.reason = file.string() + ": /tiles: " + std::to_string(loops) +
                 " swipes from reachable boards ride a conveyor loop for ever";
  } else if (r.status == rules::SolveStatus::Unproven) {
    row.verdict = Verdict::Unproven;
    row.reason = "search stopped at " + std::to_string(r.states) + " states";
  } else if (r.status == rules::SolveStatus::Unsolvable) {
    row.verdict = Verdict::Unsolvable;  // cannot happen with a winning stored solution, but say so
    row.reason = "no win found";
  } else {
    row.verdict = Verdict::Ok;
  }
  return row;
}

std::string verdict_text(const CheckRow& row) {
  switch (row.verdict) {
    case Verdict::Ok:
      // A medal is possible when the search beats the stored solution: optimum 7 against stored 9
      // qualifies, 9 against 9 does not.
      return row.optimum < row.stored ? "ok (medal possible)" : "ok";
    case Verdict::Invalid:
      return "invalid";
    case Verdict::StoredLoses:
      return "stored solution fails";
    case Verdict::Unsolvable:
      return "unsolvable";
    case Verdict::Unproven:
      return "unproven (" + std::to_string(row.states) + " states)";
    case Verdict::Endless:
      return "conveyor loop reachable";
  }
  // The switch has no default, so this is reached only by a value outside the enum.
  return "?";
}

nlohmann::ordered_json to_json(const CheckRow& row) {
  nlohmann::ordered_json j;
  j["file"] = row.file.string();
  j["name"] = row.name;
  j["verdict"] = row.verdict == Verdict::Ok            ? "ok"
                 : row.verdict == Verdict::Invalid     ? "invalid"
                 : row.verdict == Verdict::StoredLoses ? "stored-fails"
                 : row.verdict == Verdict::Unsolvable  ? "unsolvable"
                 : row.verdict == Verdict::Endless     ? "endless"
                                                       : "unproven";
  j["optimum"] = row.optimum;
  j["stored"] = row.stored;
  // False for a count of 0 as well, so a row whose file was never searched does not claim a unique
  // solution.
  j["uniqueShortest"] = row.shortest_count == 1;
  j["states"] = row.states;
  j["kinds"] = rules::kinds_text(row.kinds);
  if (row.verdict != Verdict::Ok) j["reason"] = row.reason;
  return j;
}

}  // namespace game::levels
