// The solver's speed: boards explored a second on one core, and the bytes each stored board costs.
#include "game/state/LevelFile.h"
#include "tools/solver/Board.h"
#include "tools/solver/BoardText.h"
#include "tools/solver/RulesModel.h"
#include "tools/solver/Solver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace game::solver;

// A walled 6 x 5 floor with every idea: two loose tiles, walls, conveyors, a lift and its switch,
// and no meeting tile, so the search explores every settled board it can reach (a few hundred
// thousand): large enough to measure in steady state.
constexpr const char* kBoard =
    "oBoBoBoBoBoBoB\n"
    "oBZ o obo o oB\n"
    "oBo o o L o oB\n"
    "oBo oBo s v oB\n"
    "oBR o obo o oB\n"
    "oBo > o o o oB\n"
    "oBoBoBoBoBoBoB\n";

Board bench_board() {
  auto level = level_from_text(kBoard);
  if (!level) throw std::runtime_error("bench board text");
  auto board = build_board(*level);
  if (!board) throw std::runtime_error("bench board");
  return *board;
}

// Unbounded search of the whole reachable space (the board has no win), on one core.
void BM_ExploreBoard(benchmark::State& state) {
  const Board board = bench_board();
  SolveResult last;
  for (auto _ : state) {
    last = solve(board, initial_world(board));
    benchmark::DoNotOptimize(last.states);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["states"] = static_cast<double>(last.states);
  state.counters["expanded_per_s"] =
      benchmark::Counter(static_cast<double>(last.expanded) * runs, benchmark::Counter::kIsRate);
  state.counters["swipes_per_s"] =
      benchmark::Counter(static_cast<double>(last.swipes) * runs, benchmark::Counter::kIsRate);
  state.counters["bytes_per_state"] = static_cast<double>(last.bytes) / static_cast<double>(last.states);
}
BENCHMARK(BM_ExploreBoard)->Unit(benchmark::kMillisecond);

// Proving the optimum of every catalogue level, one after another (what `check` spends searching).
void BM_SolveCatalogue(benchmark::State& state) {
  std::vector<Board> boards;
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/content/levels/%03d.json", i);
    game::LevelFileResult r = game::read_level_file(std::string(ZR_SOURCE_DIR) + name);
    if (!r) throw std::runtime_error(r.error);
    boards.push_back(*build_board(*r.level));
  }
  std::size_t expanded = 0, states = 0, swipes = 0;
  for (auto _ : state) {
    for (const Board& b : boards) {
      const SolveResult r = solve(b, initial_world(b));
      expanded += r.expanded;
      states += r.states;
      swipes += r.swipes;
    }
  }
  state.counters["expanded_per_s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
  state.counters["swipes_per_s"] = benchmark::Counter(static_cast<double>(swipes), benchmark::Counter::kIsRate);
  state.counters["states_per_run"] = static_cast<double>(states) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveCatalogue)->Unit(benchmark::kMillisecond);

// One swipe of the rules model from the start of the board, settling included.
void BM_OneSwipe(benchmark::State& state) {
  const Board board = bench_board();
  RulesModel rules(board);
  const World start = initial_world(board);
  int n = 0;
  for (auto _ : state) {
    World w = start;
    benchmark::DoNotOptimize(rules.play(w, static_cast<game::MoveDir>(n++ & 3)));
  }
}
BENCHMARK(BM_OneSwipe);

}  // namespace

BENCHMARK_MAIN();
