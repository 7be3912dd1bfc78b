// Cost of one frame of running tweens, and its heap allocations (expected: none).
#include "bench/common/AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

// `state.range(0)` objects, each with an endless yoyo move, as the board's idle decorations do.
void BM_FrameOfYoyoTweens(benchmark::State& state) {
  platform::World world;
  platform::TweenSystem tweens(world);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    platform::GameObject& o = world.create("tile");
    o.set_position(platform::Vec3(static_cast<float>(i), 0.0f, 0.0f));
    tweens.move_y(o, 0.5f, 0.25f + 0.01f * static_cast<float>(i))
        .ease(platform::Ease::InOutSine)
        .loops(-1, platform::LoopType::Yoyo);
  }
  world.frame(kFrameStep);  // first frame: tweens begin
  const std::size_t before = bench::allocation_count();
  for (auto _ : state) {
    world.frame(kFrameStep);
  }
  const std::size_t allocations = bench::allocation_count() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(tweens.active_count());
}
BENCHMARK(BM_FrameOfYoyoTweens)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
