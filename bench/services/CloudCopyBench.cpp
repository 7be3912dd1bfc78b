// The cloud copy of a player who has played the whole catalogue: its JSON form written (each scene
// change does this on the main thread), read back and checked (the intro's restore).
#include "game/services/CloudCopy.h"
#include "game/services/GameAATemp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLevels = 120;

game::GameAA Player() {
  game::GameAA state;
  for (int i = 0; i < kLevels; ++i) {
    game::Level level;
    level.name = "Level1-" + std::to_string(i);
    state.levels.push_back(level);
    game::LevelProps p;
    p.id = i;
    p.stars = i % 4;
    p.bestMoves = 10 + i % 7;
    p.lastMoves = 12 + i % 5;
    p.bestTime = 12.5f + static_cast<float>(i) * 0.37f;
    p.lastTime = 14.25f + static_cast<float>(i) * 0.41f;
    p.levelUnlock = true;
    p.levelComplete = i + 1 < kLevels;
    state.levelProps.push_back(p);
  }
  state.totalMedals = 40;
  state.availableHints = 12;
  state.currentLevelID = kLevels - 1;
  return state;
}

void BM_WriteCopy(benchmark::State& s) {
  const game::GameAA state = Player();
  std::size_t bytes = 0;
  for (auto _ : s) {
    std::string json = game::ToJson(game::GameAATemp::From(state));
    bytes = json.size();
    benchmark::DoNotOptimize(json);
  }
  s.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteCopy);

void BM_ReadAndCheckCopy(benchmark::State& s) {
  const game::GameAA state = Player();
  const std::string json = game::ToJson(game::GameAATemp::From(state));
  for (auto _ : s) {
    game::GameAATempRead read = game::FromJson(json);
    benchmark::DoNotOptimize(game::CloudCopy::Problem(*read.copy, state));
  }
}
BENCHMARK(BM_ReadAndCheckCopy);

}  // namespace

BENCHMARK_MAIN();
