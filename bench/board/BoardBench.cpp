// Playing a 20-move solution in the headless engine at 60 fps: the CPU time of the whole play, and
// the heap allocations of its frames once the board is built (nothing is spawned after that).
#include "bench/common/AllocationCounter.h"
#include "game/board/PlaySession.h"
#include "game/state/LevelFile.h"
#include "platform/device/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kSolutionMoves = 20;

// A staircase for both characters: Right, Up, Right ... twenty steps each, every one counted.
std::optional<game::Level> bench_level(std::string& error) {
  const auto file = std::filesystem::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "board" / "bench_20.json";
  auto level = game::read_level_file(file);
  if (!level) {
    error = level.error;
    return std::nullopt;
  }
  return std::move(*level.level);
}

game::MoveDir step_of(int i) {
  return i % 2 == 0 ? game::MoveDir::Right : game::MoveDir::Up;
}

// The whole play: build, start-up, 20 swipes each held until the board settles.
void BM_PlayTwentyMoveSolution(benchmark::State& state) {
  platform::log::set_min_level(platform::LogLevel::Warning);
  std::string error;
  const std::optional<game::Level> level = bench_level(error);
  if (!level) {
    state.SkipWithError(("board bench: " + error).c_str());
    return;
  }
  std::uint64_t frames = 0;
  std::size_t playAllocations = 0;
  std::uint64_t playFrames = 0;
  std::size_t idleAllocations = 0;
  constexpr int kIdleFrames = 240;  // four seconds standing still
  for (auto _ : state) {
    game::SessionOptions options;
    options.recordSounds = false;  // the game's sound output is the SDL one; the recorder is for tests
    game::PlaySession session(*level, options);
    session.start();
    const std::uint64_t startFrame = session.frame();
    const std::size_t before = bench::allocation_count();
    for (int i = 0; i < kSolutionMoves; ++i) session.swipe(step_of(i));
    // A play that did not make its moves measured nothing: say so rather than report a time.
    if (session.moves() != kSolutionMoves) {
      const std::string why = "board bench: the play made " + std::to_string(session.moves()) + " moves of " +
                              std::to_string(kSolutionMoves);
      state.SkipWithError(why.c_str());
      return;
    }
    playAllocations = bench::allocation_count() - before;
    playFrames = session.frame() - startFrame;
    const std::size_t idleBefore = bench::allocation_count();
    session.run_frames(kIdleFrames);
    idleAllocations = bench::allocation_count() - idleBefore;
    frames = session.frame();
    benchmark::DoNotOptimize(session.moves());
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["play_frames"] = static_cast<double>(playFrames);
  state.counters["allocs_per_play_frame"] =
      static_cast<double>(playAllocations) / static_cast<double>(playFrames ? playFrames : 1);
  state.counters["allocs_per_idle_frame"] = static_cast<double>(idleAllocations) / kIdleFrames;
}
BENCHMARK(BM_PlayTwentyMoveSolution)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
