// One headless frame of a board-like scene: 100 objects with box colliders, 20 running tweens,
// 2 routines and 10 rays a frame, plus pooled spawn / destroy costs.
#include "bench/common/AllocationCounter.h"
#include "platform/host/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace platform;

namespace {

constexpr int kBoardSide = 10;
constexpr int kTweens = 20;
// Rays a frame, split by parity: with 10, the five odd ones look along +x and the five even ones
// straight down.
constexpr int kRaysPerFrame = 10;
constexpr double kStep = 1.0 / 60.0;

// Casts its rays every frame the way the characters probe ahead and below.
class Prober : public Component {
 public:
  void Update() override {
    auto& physics = world().service<Physics>();
    for (int i = 0; i < kRaysPerFrame; ++i) {
      // Ray i starts over column i and row i / 2, so ray 7 leaves (7, 0.1, 3) along +x.
      const Vec3 origin(static_cast<float>(i % kBoardSide), 0.1f, static_cast<float>(i / 2));
      physics.raycast_all(origin, i % 2 ? Vec3(1, 0, 0) : Vec3(0, -1, 0), 1.75f, kAllLayers, hits_);
      benchmark::DoNotOptimize(hits_.data());
    }
  }

 private:
  // Kept between rays and frames, so one buffer serves them all instead of a new vector for each
  // ray.
  std::vector<RaycastHit> hits_;
};

class Ticker : public Component {
 public:
  void Start() override {
    start_routine(every_frame());
    start_routine(every_half_second());
  }
  int ticks = 0;

 private:
  Routine every_frame() {
    for (;;) {
      ++ticks;
      co_await next_frame();
    }
  }
  // Waits before it counts, so its first tick comes half a second in; at kStep that is one tick in
  // about 30 frames, against one a frame from the other routine.
  Routine every_half_second() {
    for (;;) {
      co_await wait(0.5);
      ++ticks;
    }
  }
};

struct BoardScene {
  Engine engine;

  BoardScene() {
    World& world = engine.world();
    GameObject& board = world.create("Board");
    std::vector<GameObject*> tiles;
    for (int i = 0; i < kBoardSide * kBoardSide; ++i) {
      GameObject& tile = world.create("Tile", &board);
      tile.set_position(
          Vec3(static_cast<float>(i % kBoardSide), i % 7 == 0 ? 0.5f : 0.0f, static_cast<float>(i / kBoardSide)));
      // The box reaches from 0.5 below the tile's position up to it. A raised tile thus fills y 0
      // to 0.5, in the way of a level ray at 0.1, while a tile resting at 0 stays under that ray.
      tile.add_component<BoxCollider>(Vec3(0, -0.25f, 0), Vec3(1, 0.5f, 1));
      tiles.push_back(&tile);
    }
    for (int i = 0; i < kTweens; ++i) {
      // Every third tile gets a tween, up to tile 57. The index must stay below the 100 tiles, so
      // kTweens can go no higher than 34 with this spacing.
      GameObject& tile = *tiles[static_cast<std::size_t>(i * 3)];
      engine.tweens().move_y(tile, tile.position().y + 0.5f, 0.25f).loops(-1, LoopType::Yoyo);
    }
    GameObject& logic = world.create("Logic");
    logic.add_component<Prober>();
    logic.add_component<Ticker>();
    for (int i = 0; i < 10; ++i) engine.frame(kStep);  // settle: starts, first tween legs, caches
  }
};

void BM_BoardFrame(benchmark::State& state) {
  BoardScene scene;
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Read right before and after the frame, so only allocations made during that call are added
    // up.
    const std::size_t before = bench::allocation_count();
    scene.engine.frame(kStep);
    allocations += bench::allocation_count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_BoardFrame);

void BM_RaycastAll200Boxes(benchmark::State& state) {
  Engine engine;
  Physics& physics = engine.physics();
  for (int i = 0; i < 200; ++i) {
    GameObject& tile = engine.world().create("Tile");
    tile.set_position(Vec3(static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)));
    tile.add_component<BoxCollider>(Vec3(0, -0.25f, 0), Vec3(1, 0.5f, 1));
  }
  engine.frame(kStep);
  std::vector<RaycastHit> hits;
  hits.reserve(16);
  for (auto _ : state) {
    // Starts inside the first tile's box (y -0.5 to 0) and ends at x = 1.75, so its path crosses
    // the boxes at x = 0, 1 and 2 of row 0 and misses the other 197.
    physics.raycast_all(Vec3(0, -0.1f, 0), Vec3(1, 0, 0), 1.75f, kAllLayers, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAll200Boxes);

}  // namespace

BENCHMARK_MAIN();
