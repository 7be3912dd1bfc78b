// Save figures of the game state with a hundred-level catalogue of 40 tiles, 12 hint steps and
// 2 story lines a level: encoding and decoding the entry "PL", and DataManager's Save and Load
// (with the store's synchronous commit). The storage figures to keep within: encoding 200 us,
// save 5 ms, load 2 ms.
#include "game/state/DataManager.h"
#include "platform/device/Log.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// With these shapes one state holds 4,000 tiles and 1,200 hints, so the figures here scale with
// the products of these constants.
constexpr int kLevels = 100;
constexpr int kTiles = 40;
constexpr int kHints = 12;

// `variant` changes values but no counts: it shifts the tile types, one field of each `levelProps`
// entry and the hint total. Tile 24 gets type 24 in variant 0 and (24 + 1) % 25 = 0 in variant 1.
// Positions fill rows of eight, so tile 39 lies at x 7, z 4.
game::GameAA catalogue_state(int variant) {
  game::GameAA aa;
  for (int i = 0; i < kLevels; ++i) {
    game::Level level;
    // The first number steps up every 40 levels: index 39 gives "Level1-39" and index 40 gives
    // "Level2-40".
    level.name = "Level" + std::to_string(1 + i / 40) + "-" + std::to_string(i);
    for (int t = 0; t < kTiles; ++t)
      level.tiles.push_back({static_cast<game::TileType>((t + variant) % 25),
                             {static_cast<float>(t % 8), 0.0f, static_cast<float>(t / 8)},
                             t % 5 == 0,
                             t % 7 == 0,
                             t == 3,
                             t == 9});
    for (int h = 0; h < kHints; ++h) level.hints.push_back({static_cast<game::MoveDir>((h + i) % 4)});
    level.dialogs = {{game::Character::Dore, game::DialogType::Small, game::DialogCounter::Step, 1, "story_a"},
                     {game::Character::Dare, game::DialogType::Big, game::DialogCounter::Delay, 3, std::nullopt}};
    level.targetMoves = kHints;
    level.camPosition = {0.0f, 9.0f, -5.0f};
    aa.levels.push_back(std::move(level));
    aa.levelProps.push_back({i, (i + variant) % 4, 12, 0, 0.0f, 0.0f, true, i % 2 == 0});
  }
  aa.language = "English";
  aa.availableHints = 3 + variant;
  return aa;
}

// An empty ZR_BENCH_DIR counts as unset. The process id keeps runs going on at the same time
// apart, but the save and load benchmarks of one process share the path, so each must remove the
// folder when it ends.
std::filesystem::path bench_folder() {
  const char* dir = std::getenv("ZR_BENCH_DIR");
  const std::filesystem::path base =
      (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  return base / ("zr-state-bench-" + std::to_string(::getpid()));
}

void BM_EncodeState(benchmark::State& state) {
  const game::GameAA aa = catalogue_state(0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The entry is built and destroyed inside the loop, so its allocation is part of the measured
    // time.
    platform::SaveBytes entry = game::DataManager::Encode(aa);
    bytes = entry.size();
    benchmark::DoNotOptimize(entry.data());
  }
  state.counters["entry_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeState)->Unit(benchmark::kMicrosecond);

void BM_DecodeState(benchmark::State& state) {
  // Encoded once before the loop, so that only decoding is timed.
  const platform::SaveBytes entry = game::DataManager::Encode(catalogue_state(0));
  for (auto _ : state) {
    game::GameAA aa = game::DataManager::Decode(entry);
    benchmark::DoNotOptimize(aa.levels.data());
  }
}
BENCHMARK(BM_DecodeState)->Unit(benchmark::kMicrosecond);

void BM_SaveState(benchmark::State& state) {
  const auto folder = bench_folder();
  {
    platform::SaveStore store(folder);
    // DataManager gets the address of a local store, so it must be detached before the inner block
    // ends and destroys that store.
    game::DataManager::SetStore(&store);
    // Two states taken in turn, so that every save changes the entry.
    const game::GameAA states[] = {catalogue_state(0), catalogue_state(1)};
    std::size_t turn = 0;
    for (auto _ : state) {
      // Handing over the next state copies a whole catalogue, which must not count as saving time.
      state.PauseTiming();
      game::GameManager::AA(states[turn++ % 2]);
      state.ResumeTiming();
      if (!game::DataManager::Save()) state.SkipWithError("the save failed");
    }
    game::DataManager::SetStore(nullptr);
  }
  // Runs after the inner block, when the store is already destroyed and no longer works in the
  // folder.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveState)->Unit(benchmark::kMillisecond);

void BM_LoadState(benchmark::State& state) {
  const auto folder = bench_folder();
  {
    platform::SaveStore store(folder);
    game::DataManager::SetStore(&store);
    game::GameManager::AA(catalogue_state(0));
    // After a failed save the skip keeps the loop below from running, yet control still reaches
    // the detaching and the folder's removal.
    if (!game::DataManager::Save()) state.SkipWithError("the save failed");
    for (auto _ : state) {
      if (game::DataManager::Load() != platform::EntryLoad::Loaded) state.SkipWithError("the load failed");
      benchmark::DoNotOptimize(game::GameManager::AA().levels.data());
    }
    game::DataManager::SetStore(nullptr);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadState)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
