// The live proof's worker and the proof itself.
#include "game/editor/LiveProof.h"

#include "game/rules/Board.h"
#include "game/rules/LevelStats.h"
#include "game/rules/Rules.h"
#include "game/rules/Solver.h"
#include "game/rules/State.h"

#include <algorithm>
#include <utility>

namespace game::editor {

std::string_view verdict_name(Verdict verdict) {
  switch (verdict) {
    case Verdict::Solvable:
      return "solvable";
    case Verdict::Unsolvable:
      return "unsolvable";
    case Verdict::Unproven:
      return "unproven";
    case Verdict::NotPlayable:
      return "not playable";
  }
  return "?";
}

namespace {

bool wins(const rules::Board& board, const std::vector<hint>& moves) {
  if (moves.empty()) return false;
  const rules::Rules rules(board);
  rules::State state = rules.start();
  for (const hint& step : moves) {
    if (state.over()) return false;
    rules.advance(state, step.dir);
  }
  return state.theyMet && !state.isGameOver;
}

// Every board the level can reach, walked whole when there are at most `limit`: the verdict, one
// shortest win, the live boards and the share of them already lost for good. False when the level
// reaches more boards than that.
bool prove_whole_game(const rules::Board& board, std::size_t limit, ProofAnswer& answer) {
  rules::StatsOptions options;
  options.max_states = limit;
  options.walks = 0;  // the random players measure the catalogue, not every edit
  const rules::LevelStats stats = rules::level_stats(board, options);
  if (!stats.complete) return false;
  answer.verdict = stats.optimum > 0 ? Verdict::Solvable : Verdict::Unsolvable;
  answer.optimum = stats.optimum;
  answer.path = stats.shortestWin;
  answer.liveStates = stats.liveStates;
  answer.deadEndShare = stats.deadEndShare;
  return true;
}

// A level too large to walk whole: the search, bounded at `limit` boards, over every board it can
// reach before the limit (how large a game the level is).
void prove_by_search(const rules::Board& board, std::size_t limit, ProofAnswer& answer) {
  rules::SolveLimits limits;
  limits.max_states = limit;
  limits.explore_all = true;
  const rules::SolveResult found = rules::solve(board, rules::start_state(board), limits);
  answer.liveStates = found.states;
  switch (found.status) {
    case rules::SolveStatus::Solved:
      answer.verdict = Verdict::Solvable;
      answer.optimum = found.optimum;
      answer.path = found.path;
      break;
    case rules::SolveStatus::Unsolvable:
      answer.verdict = Verdict::Unsolvable;
      break;
    case rules::SolveStatus::Unproven:
      // A win found before the limit is still a win; only "none" cannot be told.
      answer.verdict = found.path.empty() ? Verdict::Unproven : Verdict::Solvable;
      answer.optimum = found.path.empty() ? -1 : found.optimum;
      answer.path = found.path;
      break;
  }
}

}  // namespace

bool solution_wins(const Level& level) {
  const std::optional<rules::Board> board = rules::build_board(level);
  return board && wins(*board, level.hints);
}

ProofAnswer LiveProof::prove(std::uint64_t revision, const Level& level, std::size_t stateLimit) {
  const auto began = std::chrono::steady_clock::now();
  ProofAnswer answer;
  answer.revision = revision;
  rules::BoardError why;
  const std::optional<rules::Board> board = rules::build_board(level, &why);
  if (!board) {
    answer.verdict = Verdict::NotPlayable;
    answer.problem = why.path + ": " + why.reason;
  } else {
    if (!prove_whole_game(*board, std::min(stateLimit, kWholeGameLimit), answer))
      prove_by_search(*board, stateLimit, answer);
    answer.solutionWins = wins(*board, level.hints);
  }
  answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return answer;
}

LiveProof::LiveProof(std::size_t stateLimit)
    : limit_(stateLimit)
#ifndef __EMSCRIPTEN__
      ,
      thread_([this] { run(); })
#endif
{
}

LiveProof::~LiveProof() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  wake_.notify_all();
#ifndef __EMSCRIPTEN__
  if (thread_.joinable()) thread_.join();
#endif
}

void LiveProof::submit(std::uint64_t revision, Level level) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{revision, std::move(level)};
    asked_ = revision;
  }
  wake_.notify_one();
}

std::optional<ProofAnswer> LiveProof::take() {
#ifdef __EMSCRIPTEN__
  // A page has one thread: the proof runs when its answer is first asked for.
  if (pending_) {
    Job job = std::move(*pending_);
    pending_.reset();
    answer_ = prove(job.revision, job.level, limit_);
    answered_ = job.revision;
  }
#endif
  std::lock_guard lock(mutex_);
  return std::exchange(answer_, std::nullopt);
}

bool LiveProof::wait(std::chrono::milliseconds timeout) {
#ifdef __EMSCRIPTEN__
  (void)timeout;
  return true;
#else
  std::unique_lock lock(mutex_);
  return done_.wait_for(lock, timeout, [this] { return !asked_ || answered_ == asked_; });
#endif
}

void LiveProof::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
    if (stopping_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    lock.unlock();
    ProofAnswer answer = prove(job.revision, job.level, limit_);
    lock.lock();
    answer_ = std::move(answer);
    answered_ = job.revision;
    done_.notify_all();
  }
}

}  // namespace game::editor
