// Wall time of zadarevu-sim as a whole process, from spawn to exit, playing a 20-move level to its
// win (about 800 frames at 60 fps, plus the win routine).
#include "app/sim/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string kLevel = std::string(ZR_SOURCE_DIR) + "/bench/sim/corridor.json";
constexpr const char* kTwentyMoves = "R R L L R R L L R L R L R R L L R L U U";

void BM_SimProcessTwentyMoves(benchmark::State& state) {
  const std::vector<std::string> args = {"zadarevu-sim", "--level-file", kLevel, "--moves", kTwentyMoves};
  for (auto _ : state) {
    const game::sim::ChildResult run = game::sim::run_child(ZR_SIM_EXE, args);
    if (run.exit_code != 0 || run.out.find("\"showWin\":true") == std::string::npos) {
      state.SkipWithError(("the run did not win: " + run.failure + run.err).c_str());
      break;
    }
    benchmark::DoNotOptimize(run.out.data());
  }
}
BENCHMARK(BM_SimProcessTwentyMoves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
