// Benchmarks of ray casts over 200 boxes and of a trigger step, with heap allocations counted.
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Every operator new of the program counts here, so a benchmark can report allocations per call.
std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

// Kept out of line: inlined into callers, the malloc / free pairs look mismatched to the compiler.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::Vec3;

constexpr int kColumns = 20;
constexpr int kRows = 10;  // 200 tiles
constexpr int kSecondFloorLayer = 8;
constexpr int kCharacterLayer = 11;
const Vec3 kTileCenter{0.0f, -0.25f, 0.0f};
const Vec3 kTileSize{1.0f, 0.5f, 1.0f};

// A 20 × 10 board: ground tiles, every third one raised to the second floor.
struct Board {
  platform::World world;
  platform::Physics physics{world};
  std::vector<GameObject*> tiles;

  Board() {
    GameObject& root = world.create("board");
    for (int x = 0; x < kColumns; ++x) {
      for (int z = 0; z < kRows; ++z) {
        const bool raised = (x + z) % 3 == 0;
        GameObject& tile = world.create("tile", &root);
        tile.set_position(Vec3(static_cast<float>(x), raised ? 0.5f : 0.0f, static_cast<float>(z)));
        tile.set_layer(raised ? kSecondFloorLayer : platform::kDefaultLayer);
        tile.add_component<BoxCollider>(kTileCenter, kTileSize);
        tiles.push_back(&tile);
      }
    }
  }
};

void report_allocations(benchmark::State& state, std::uint64_t before) {
  const std::uint64_t count = g_allocations.load() - before;
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
}

// The character's forward probe across a whole row: every box is looked at, a handful are hit.
void BM_RaycastAll200Boxes(benchmark::State& state) {
  Board board;
  std::vector<platform::RaycastHit> hits;
  const Vec3 origin{-1.0f, 0.1f, 5.0f};
  const platform::LayerMask mask = platform::all_except(platform::layer_bit(kCharacterLayer));
  board.physics.raycast_all(origin, Vec3(1, 0, 0), 100.0f, mask, hits);  // warm the box cache and `hits`
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    board.physics.raycast_all(origin, Vec3(1, 0, 0), 100.0f, mask, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  report_allocations(state, before);
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll200Boxes);

// The same, with the probe's usual length of 1.75: few hits, the cost is the walk over the boxes.
void BM_RaycastAllShortProbe(benchmark::State& state) {
  Board board;
  std::vector<platform::RaycastHit> hits;
  const Vec3 origin{3.0f, 0.1f, 5.0f};
  const platform::LayerMask mask = platform::all_except(platform::layer_bit(kCharacterLayer));
  board.physics.raycast_all(origin, Vec3(1, 0, 0), 1.75f, mask, hits);
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    board.physics.raycast_all(origin, Vec3(1, 0, 0), 1.75f, mask, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  report_allocations(state, before);
}
BENCHMARK(BM_RaycastAllShortProbe);

// The nearest hit straight down, as the characters' and tiles' down probes ask.
void BM_RaycastDown(benchmark::State& state) {
  Board board;
  const Vec3 origin{4.0f, 0.1f, 4.0f};
  board.physics.raycast(origin, Vec3(0, -1, 0), 0.5f);
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(board.physics.raycast(origin, Vec3(0, -1, 0), 0.5f));
  report_allocations(state, before);
}
BENCHMARK(BM_RaycastDown);

// A ray while one tile moves each call (a sliding tile): one box is recomputed per call.
void BM_RaycastAllWithAMovingTile(benchmark::State& state) {
  Board board;
  std::vector<platform::RaycastHit> hits;
  const Vec3 origin{-1.0f, 0.1f, 5.0f};
  GameObject& sliding = *board.tiles[55];
  const Vec3 start = sliding.position();
  board.physics.raycast_all(origin, Vec3(1, 0, 0), 100.0f, platform::kAllLayers, hits);
  float offset = 0.0f;
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    offset = offset > 0.9f ? 0.0f : offset + 0.01f;
    sliding.set_position(start + Vec3(offset, 0, 0));
    board.physics.raycast_all(origin, Vec3(1, 0, 0), 100.0f, platform::kAllLayers, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  report_allocations(state, before);
}
BENCHMARK(BM_RaycastAllWithAMovingTile);

// One trigger step on the board with four switch volumes, two of them with a character on top.
void BM_PhysicsStepFourTriggers(benchmark::State& state) {
  Board board;
  for (int i = 0; i < 4; ++i) {
    GameObject& volume = board.world.create("switch volume", board.tiles[static_cast<std::size_t>(i * 40 + 1)]);
    volume.add_component<BoxCollider>(Vec3(0, 0.25f, 0), Vec3(0.9f, 0.5f, 0.9f), true);
  }
  for (int i = 0; i < 2; ++i) {
    GameObject& character = board.world.create("character");
    character.set_layer(kCharacterLayer);
    character.set_position(board.tiles[static_cast<std::size_t>(i * 40 + 1)]->position() + Vec3(0, 0.1f, 0));
    character.add_component<BoxCollider>(Vec3(0, 0.4f, 0), Vec3(0.6f, 0.8f, 0.6f));
  }
  board.physics.step();
  board.physics.step();  // contacts and event lists at their steady size
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) board.physics.step();
  report_allocations(state, before);
  state.counters["contacts"] = static_cast<double>(board.physics.contact_count());
}
BENCHMARK(BM_PhysicsStepFourTriggers);

}  // namespace

BENCHMARK_MAIN();
