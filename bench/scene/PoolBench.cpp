// Pool throughput: fresh spawn + destroy, despawn + respawn, and a scene switch over pooled tiles.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Templates.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace platform;

constexpr int kObjects = 100;

// A tile-like component that resets itself when the pool hands it out again.
class Resetting : public Component {
 public:
  Resetting() {
    // Up on spawn and down on despawn, so the count is the balance of the two messages, not a
    // total of spawns.
    publish("OnSpawned", [this] { ++spawns; });
    publish("OnDespawned", [this] { --spawns; });
  }
  int spawns = 0;
};

struct Bench {
  // Declared first because the members below are built from a reference to it; it is also
  // destroyed last, after them.
  World world;
  Templates templates{world};
  Pool pool{world, templates};
  Scenes scenes{world};

  Bench() {
    // Each tile is two objects, a root and its Mesh child, so a fresh spawn of 100 tiles creates
    // 200 objects.
    templates.add("EmptyTile1", [](World& w) -> GameObject& {
      GameObject& root = w.create("tile");
      root.add_component<Resetting>();
      w.create("Mesh", &root);
      return root;
    });
    pool.add_pool("Tiles", {"EmptyTile1"});
  }
  // Clears the world while the pool, templates and scenes still exist, since members are destroyed
  // only after this body has run.
  ~Bench() { world.clear(); }

  GameObject* spawn(int i) {
    return pool.spawn("Tiles", "EmptyTile1", Vec3{static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)},
                      yaw_rotation(0.0f));
  }
};

// Counter shown as seconds per pooled object (the benchmark prints it with a unit prefix, e.g. 250n).
benchmark::Counter per_object(const benchmark::State& state) {
  // Inverting the rate gives elapsed seconds / (passes * kObjects): 1000 passes in 0.025 s are
  // 100,000 objects, shown as 250n.
  return benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SpawnFreshAndDestroy(benchmark::State& state) {
  Bench bench;
  std::vector<GameObject*> objects(kObjects);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) objects[static_cast<std::size_t>(i)] = bench.spawn(i);
    // Destroyed, not despawned, so the tiles are not handed back to the pool for the next pass to
    // reuse.
    for (GameObject* o : objects) bench.world.destroy(*o);
    // Inside the timed loop, so each pass pays for its own destroyed tiles and none pile up for
    // later passes.
    bench.world.flush_destroyed();
  }
  state.counters["per_object"] = per_object(state);
}
BENCHMARK(BM_SpawnFreshAndDestroy);

void BM_DespawnAndRespawn(benchmark::State& state) {
  Bench bench;
  std::vector<GameObject*> objects(kObjects);
  // The first spawns stay untimed. From here each pass begins and ends with 100 tiles out, the
  // state the despawn loop relies on.
  for (int i = 0; i < kObjects; ++i) objects[static_cast<std::size_t>(i)] = bench.spawn(i);
  for (auto _ : state) {
    for (GameObject* o : objects) bench.pool.despawn(*o);
    for (int i = 0; i < kObjects; ++i) objects[static_cast<std::size_t>(i)] = bench.spawn(i);
  }
  state.counters["per_object"] = per_object(state);
}
BENCHMARK(BM_DespawnAndRespawn);

// A scene whose builder spawns 100 tiles under a board root, loaded over and over.
void BM_SceneSwitchWithPooledTiles(benchmark::State& state) {
  Bench bench;
  bench.scenes.register_scene("Level1", 1, [&bench](World& w) {
    GameObject& board = w.create("Board");
    for (int i = 0; i < kObjects; ++i)
      bench.pool.spawn("Tiles", "EmptyTile1", Vec3{static_cast<float>(i), 0.0f, 0.0f}, yaw_rotation(0.0f), &board);
  });
  // Loaded once before timing, so every timed load replaces a Level1 that is already there.
  bench.scenes.load("Level1");
  for (auto _ : state) {
    bench.scenes.load("Level1");
    // Timed along with the load, so work left for the scene's next frame counts towards the
    // switch.
    bench.world.frame(1.0 / 60.0);
  }
  state.counters["per_object"] = per_object(state);
}
BENCHMARK(BM_SceneSwitchWithPooledTiles);

}  // namespace

int main(int argc, char** argv) {
  // Set before the benchmarks run, which is why this program has its own main: log lines below
  // Warning would otherwise add to the timings.
  platform::log::set_min_level(platform::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
