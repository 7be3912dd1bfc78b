// Input step cost: a two-finger drag delivered to a number of transform recognizers and listeners.
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TransformGesture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_TwoFingerDragFrame(benchmark::State& state) {
  platform::World world;
  platform::Input input(world);
  const int recognizers = static_cast<int>(state.range(0));
  std::vector<platform::Subscription> subscriptions;
  float sink = 0.0f;
  for (int i = 0; i < recognizers; ++i) {
    auto& t = world.create("gesture").add_component<platform::TransformGesture>();
    // Reading the delta into sink gives each listener a visible effect, which DoNotOptimize keeps
    // alive after the loop.
    subscriptions.push_back(t.listen(t.transformed, [&sink, &t] { sink += t.delta_position().x; }));
  }
  // Both touches begin, and one frame runs, before timing starts, so the loop measures moves
  // alone.
  input.touch_down(0, {0, 0});
  input.touch_down(1, {100, 0});
  world.frame(1.0 / 60.0);
  float x = 0.0f;
  for (auto _ : state) {
    x += 1.0f;
    input.touch_move(0, {x, 0});
    // The second finger also climbs, so the pair turns and stretches as it shifts: at x = 1 they
    // are at (1, 0) and (101, 1).
    input.touch_move(1, {100.0f + x, x});
    world.frame(1.0 / 60.0);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * recognizers);
}
BENCHMARK(BM_TwoFingerDragFrame)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
