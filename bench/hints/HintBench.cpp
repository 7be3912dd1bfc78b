// The hint from here as the game gives it, on one core: the level's table of distances to its wins
// (made once, at the first hint from here of a level), and the answer it gives at every position a
// player can reach on the catalogue's levels. The counters name the slowest level and position.
#include "game/rules/HintFromHere.h"
#include "game/rules/StateCodec.h"
#include "game/state/LevelFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace game::rules;
using Clock = std::chrono::steady_clock;

constexpr game::MoveDir kDirs[] = {game::MoveDir::Up, game::MoveDir::Right, game::MoveDir::Down, game::MoveDir::Left};

std::vector<Board> catalogue_boards() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZR_SOURCE_DIR) / "content/levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Board> boards;
  for (const auto& file : files) {
    game::LevelFileResult r = game::read_level_file(file);
    if (!r) throw std::runtime_error(r.error);
    boards.push_back(*build_board(*r.level));
  }
  return boards;
}

double ms_since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Every position reachable from the start without the level ending (the move count set to 0).
std::vector<State> reachable(const Rules& rules) {
  std::unordered_set<std::string> seen;
  std::vector<State> found = {rules.start()};
  seen.insert(state_to_text(rules.board(), found[0]));
  for (std::size_t at = 0; at < found.size(); ++at) {
    for (const game::MoveDir dir : kDirs) {
      State next = found[at];
      if (rules.advance(next, dir) != Outcome::Counted || next.over()) continue;
      next.moves = 0;
      if (seen.insert(state_to_text(rules.board(), next)).second) found.push_back(next);
    }
  }
  return found;
}

// The table of each catalogue level, made one after another.
void BM_TableOfEveryLevel(benchmark::State& state) {
  const std::vector<Board> boards = catalogue_boards();
  double worst_ms = 0.0, total_ms = 0.0;
  std::size_t most_states = 0, most_bytes = 0;
  int worst_level = -1;
  for (auto _ : state) {
    for (std::size_t level = 0; level < boards.size(); ++level) {
      const auto begin = Clock::now();
      const WinDistances table = WinDistances::explore(boards[level]);
      const double ms = ms_since(begin);
      benchmark::DoNotOptimize(table.states());
      total_ms += ms;
      if (ms > worst_ms) {
        worst_ms = ms;
        worst_level = static_cast<int>(level);
      }
      most_states = std::max(most_states, table.states());
      most_bytes = std::max(most_bytes, table.bytes());
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst_ms;
  state.counters["worst_level"] = worst_level;
  state.counters["mean_ms_per_level"] = total_ms / runs / static_cast<double>(boards.size());
  state.counters["most_states"] = static_cast<double>(most_states);
  state.counters["most_bytes"] = static_cast<double>(most_bytes);
}
BENCHMARK(BM_TableOfEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The answer at every reachable position of every catalogue level, from the level's table.
void BM_HintAtEveryPosition(benchmark::State& state) {
  const std::vector<Board> boards = catalogue_boards();
  double worst_us = 0.0, total_us = 0.0;
  std::size_t positions = 0, hopeless = 0;
  int worst_level = -1;
  for (auto _ : state) {
    for (std::size_t level = 0; level < boards.size(); ++level) {
      const Rules rules(boards[level]);
      const WinDistances table = WinDistances::explore(boards[level]);
      for (const State& here : reachable(rules)) {
        const auto begin = Clock::now();
        const HintAnswer answer = hint_from_here(rules, table, here);
        const double us = ms_since(begin) * 1000.0;
        if (answer.kind == HintKind::Unknown) throw std::runtime_error("a reachable position the table does not know");
        hopeless += answer.kind == HintKind::NoWin;
        total_us += us;
        ++positions;
        if (us > worst_us) {
          worst_us = us;
          worst_level = static_cast<int>(level);
        }
      }
    }
  }
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["hopeless"] = static_cast<double>(hopeless);
  state.counters["worst_us"] = worst_us;
  state.counters["worst_level"] = worst_level;
  state.counters["mean_us"] = total_us / static_cast<double>(positions);
}
BENCHMARK(BM_HintAtEveryPosition)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
