// The rules' speed: boards the search explores a second on one core and the bytes each stored
// board costs (beside a plain hash set of 16-byte keys doing as many lookups, for scale), one swipe,
// the measures of the whole catalogue, and the longest hint from any position a player can reach
// on the catalogue.
#include "game/rules/Board.h"
#include "game/rules/BoardText.h"
#include "game/rules/LevelStats.h"
#include "game/rules/Rules.h"
#include "game/rules/Solver.h"
#include "game/rules/StateCodec.h"
#include "game/state/LevelFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace game::rules;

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
    last = solve(board, start_state(board));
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

constexpr int kCatalogueLevels = 100;

std::vector<Board> catalogue_boards() {
  std::vector<Board> boards;
  for (int i = 0; i < kCatalogueLevels; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/content/levels/%03d.json", i);
    game::LevelFileResult r = game::read_level_file(std::string(ZR_SOURCE_DIR) + name);
    if (!r) throw std::runtime_error(r.error);
    boards.push_back(*build_board(*r.level));
  }
  return boards;
}

// Proving the optimum of every catalogue level, one after another (what `check` spends searching).
void BM_SolveCatalogue(benchmark::State& state) {
  const std::vector<Board> boards = catalogue_boards();
  std::size_t expanded = 0, states = 0, swipes = 0;
  for (auto _ : state) {
    for (const Board& b : boards) {
      const SolveResult r = solve(b, start_state(b));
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

// Every measure of every catalogue level, one after another (what `stats` and `check --goals`
// spend): the whole reachable game of each, its dead ends, its shortest wins, the random players.
void BM_MeasureCatalogue(benchmark::State& state) {
  const std::vector<Board> boards = catalogue_boards();
  std::size_t live = 0;
  for (auto _ : state) {
    for (const Board& b : boards) {
      const LevelStats s = level_stats(b);
      if (!s.complete) throw std::runtime_error("a catalogue level is too large to measure");
      live += s.liveStates;
    }
  }
  state.counters["live_per_s"] = benchmark::Counter(static_cast<double>(live), benchmark::Counter::kIsRate);
  state.counters["live_per_run"] = static_cast<double>(live) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MeasureCatalogue)->Unit(benchmark::kMillisecond);

// One swipe of the rules from the start of the board, settling included.
void BM_OneSwipe(benchmark::State& state) {
  const Board board = bench_board();
  const Rules rules(board);
  const State start = rules.start();
  int n = 0;
  for (auto _ : state) {
    State s = start;
    benchmark::DoNotOptimize(rules.advance(s, static_cast<game::MoveDir>(n++ & 3)));
  }
}
BENCHMARK(BM_OneSwipe);

// One plain step of both characters, as the game asks for it (the next state and the log) and as
// the search does (the state alone).
void BM_PlainStep(benchmark::State& state) {
  const Board board = *build_board(*level_from_text("Z o o oB\nR o o oB\n"));
  const Rules rules(board);
  const State start = rules.start();
  const bool with_log = state.range(0) != 0;
  for (auto _ : state) {
    if (with_log) {
      benchmark::DoNotOptimize(rules.play(start, game::MoveDir::Right));
    } else {
      State s = start;
      benchmark::DoNotOptimize(rules.advance(s, game::MoveDir::Right));
    }
  }
  state.SetLabel(with_log ? "with the log" : "state only");
}
BENCHMARK(BM_PlainStep)->Arg(1)->Arg(0);

// For scale: a plain hash set of 16-byte keys doing what the search's table does while exploring
// the benchmark board (250,792 keys added, 1,003,168 lookups in all: each new key once and three
// lookups of keys already there), with the standard library's set.
struct Key16 {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  bool operator==(const Key16&) const = default;
};
struct Key16Hash {
  std::size_t operator()(const Key16& k) const {
    std::uint64_t x = k.a * 0x9e3779b97f4a7c15ull ^ k.b;
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ull;
    return static_cast<std::size_t>(x ^ (x >> 29));
  }
};

void BM_HashSetOf16ByteKeys(benchmark::State& state) {
  constexpr std::size_t kKeys = 250'792;
  constexpr int kRepeats = 3;
  std::mt19937_64 random(15);
  std::vector<Key16> keys(kKeys);
  for (Key16& k : keys) k = {random(), random()};
  std::vector<std::uint32_t> again(kKeys * kRepeats);
  for (std::size_t i = 0; i < again.size(); ++i) again[i] = static_cast<std::uint32_t>(random() % (i / kRepeats + 1));
  std::size_t ops = 0;
  for (auto _ : state) {
    std::unordered_set<Key16, Key16Hash> set;
    for (std::size_t i = 0; i < kKeys; ++i) {
      set.insert(keys[i]);
      for (int r = 0; r < kRepeats; ++r)
        benchmark::DoNotOptimize(set.find(keys[again[i * kRepeats + static_cast<std::size_t>(r)]]));
    }
    ops += kKeys * (1 + kRepeats);
  }
  state.counters["ops_per_s"] = benchmark::Counter(static_cast<double>(ops), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HashSetOf16ByteKeys)->Unit(benchmark::kMillisecond);

// CPU time of this thread: what one core spends, whatever else the machine runs meanwhile.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The longest hint: from every position a player can reach on the catalogue's levels `from` to
// `to` (without having won or lost), the shortest win is searched; the counters give the slowest
// search in milliseconds of CPU time and where it was. The positions of a level can be shared out between runs
// in parallel: this run takes every `parts`-th one from `part` on.
void BM_HintFromEveryPosition(benchmark::State& state) {
  const std::vector<Board> boards = catalogue_boards();
  const auto from = static_cast<int>(state.range(0)), to = static_cast<int>(state.range(1));
  const auto part = static_cast<std::size_t>(state.range(2)), parts = static_cast<std::size_t>(state.range(3));
  constexpr game::MoveDir kDirs[] = {game::MoveDir::Up, game::MoveDir::Right, game::MoveDir::Down, game::MoveDir::Left};
  double worst_ms = 0.0;
  std::size_t positions = 0;
  int worst_level = -1;
  for (auto _ : state) {
    for (int level = from; level <= to; ++level) {
      const Board& board = boards[static_cast<std::size_t>(level)];
      const Rules rules(board);
      auto text = [&](const State& st) { return state_to_text(board, st); };
      std::unordered_set<std::string> seen;
      std::vector<State> queue = {rules.start()};
      seen.insert(text(queue[0]));
      for (std::size_t at = 0; at < queue.size(); ++at) {
        for (const game::MoveDir dir : kDirs) {
          State next = queue[at];
          const Outcome outcome = rules.advance(next, dir);
          if (outcome == Outcome::Ignored || outcome == Outcome::Endless || next.over()) continue;
          next.moves = 0;  // the same position whatever the count
          if (seen.insert(text(next)).second) queue.push_back(next);
        }
      }
      for (std::size_t at = part; at < queue.size(); at += parts) {
        const double begin = thread_cpu_ms();
        benchmark::DoNotOptimize(solve(board, queue[at]));
        const double ms = thread_cpu_ms() - begin;
        if (ms > worst_ms) {
          worst_ms = ms;
          worst_level = level;
        }
        ++positions;
      }
    }
  }
  state.counters["positions"] = static_cast<double>(positions);
  state.counters["worst_ms"] = worst_ms;
  state.counters["worst_level"] = worst_level;
}
// Hints from every position take about an hour on one core in all, so they run only when asked
// for (ZR_BENCH_HINTS=1), shared out over several runs: one per quarter of level 97's positions,
// one per half of level 95's, the rest in three.
void register_hint_benchmarks() {
  auto add = [](int from, int to, int part, int parts) {
    benchmark::RegisterBenchmark("BM_HintFromEveryPosition", BM_HintFromEveryPosition)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->Args({from, to, part, parts});
  };
  for (int part = 0; part < 4; ++part) add(97, 97, part, 4);
  for (int part = 0; part < 2; ++part) add(95, 95, part, 2);
  add(0, 94, 0, 1);
  add(96, 96, 0, 1);
  add(98, kCatalogueLevels - 1, 0, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* hints = std::getenv("ZR_BENCH_HINTS"); hints && std::string(hints) == "1") register_hint_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
