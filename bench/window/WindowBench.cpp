// Window benchmarks: a 40-tile level drawn at 1280x720, shadows on and off (with its draw calls and
// the heap allocations of a whole rendered frame); start-up; allocations of the update alone.
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/window/window_bench
#include "game/view/WindowScene.h"
#include "bench/common/AllocationCounter.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "platform/audio/SilentBackend.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/SdlHost.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280;  // NOTE: ZR_BENCH_SCALE divides both sides, to see what the pixels cost
constexpr int kHeight = 720;
// At the fixed step of 1/60 s this is four seconds of game time.
constexpr int kWarmFrames = 240;  // the characters land and the board settles first

// 40 tiles: an 8 x 5 field with the start and end tiles, belts, crates, fixed blocks, a lift and
// its switch, a star.
game::Level forty_tiles() {
  std::string tiles;
  // Puts a comma before every tile but the first, so the joined text is a valid JSON array body.
  const auto add = [&tiles](const std::string& t) { tiles += (tiles.empty() ? "" : ",") + t; };
  for (int z = 0; z < 5; ++z) {
    for (int x = 0; x < 8; ++x) {
      const std::string pos = "[" + std::to_string(x) + ",0," + std::to_string(z) + "]";
      std::string type = "Empty", extra;
      // Each test names a different cell for `type`, so their order does not matter. Cells that
      // match none stay "Empty".
      if (x == 0 && z == 0) type = "StartRight";
      if (x == 0 && z == 4) type = "EndRight";
      if (x == 3 && z == 2) type = "BandaRight";
      if (x == 4 && z == 2) type = "BandaUp";
      if (x == 5 && z == 1) type = "Empty2nd";
      // The comma operator keeps both assignments under this one condition.
      if (x == 6 && z == 3) type = "Empty2nd", extra = ",\"still\":true";
      if (x == 2 && z == 3) type = "Lift";
      if (x == 6 && z == 0) extra = ",\"liftOn\":true";
      if (x == 7 && z == 4) extra = ",\"endPoint\":true";
      if (x == 2 && z == 1) extra = ",\"hasStar\":true";
      add("{\"type\":\"" + type + "\",\"pos\":" + pos + extra + "}");
    }
  }
  // The level goes through the same JSON parser as a level file. If parsing fails, the caller gets
  // a default Level instead.
  auto result = game::parse_level_json("{\"name\":\"Level1-0\",\"tiles\":[" + tiles + "]}", "bench level");
  return result ? std::move(*result.level) : game::Level{};
}

// Sums the processor time of all threads in the process. Only the difference of two readings is of
// use: it leaves out time spent waiting, and grows faster than the clock when several threads work
// at once.
double process_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Owns everything one benchmark window needs. The libraries are built on the engine's world and
// the host on all three others, so the members are created from top to bottom and released from
// bottom to top.
struct Window {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::MeshLibrary> meshes;
  std::unique_ptr<platform::TextureLibrary> textures;
  std::unique_ptr<platform::SdlHost> host;
  double start_seconds = 0.0;

  // Publishes the level state, builds engine, libraries and host, opens the window, loads the
  // scene and runs the first step followed by the warm-up. Returns false if the window cannot
  // open; callers must then not step the host, as no scene is loaded.
  bool open(bool shadows) {
    const auto begin = std::chrono::steady_clock::now();
    game::GameAA fresh;
    fresh.levels = {forty_tiles()};
    fresh.currentLevelID = 0;
    fresh.supportsShadow = true;
    fresh.shadowOnOff = shadows;
    // The scene builder registered below receives just the world, so the state is put in place
    // before the scene loads.
    game::GameManager::AA(std::move(fresh));
    platform::EngineOptions options;
    options.screen_width = kWidth;
    options.screen_height = kHeight;
    options.audio_backend = [](const platform::Clock&) { return std::make_unique<platform::SilentBackend>(); };
    engine = std::make_unique<platform::Engine>(options);
    meshes = std::make_unique<platform::MeshLibrary>(engine->world());
    textures = std::make_unique<platform::TextureLibrary>(engine->world());
    host = std::make_unique<platform::SdlHost>(*engine, *meshes, *textures);
    platform::WindowOptions window;
    // A value of 2 gives a 640x360 window. Text that is no number reads as 0 and is raised to 1,
    // which avoids a division by zero. The engine's screen size stays at the full 1280x720.
    const int scale = std::getenv("ZR_BENCH_SCALE") ? std::max(1, std::atoi(std::getenv("ZR_BENCH_SCALE"))) : 1;
    window.width = kWidth / scale;
    window.height = kHeight / scale;
    window.vsync = false;
    if (const char* msaa = std::getenv("ZR_BENCH_MSAA")) window.msaa_samples = std::atoi(msaa);
    if (!host->open(window)) return false;
    engine->scenes().register_scene("Level1", 1, [](platform::World& w) { game::window::build_window_scene(w); });
    engine->scenes().load("Level1");
    host->set_fixed_step(1.0 / 60.0);
    host->step();
    // The clock is read before the warm-up, so the start-up figure covers engine creation to the
    // first step and nothing later.
    start_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    for (int i = 0; i < kWarmFrames; ++i) host->step();
    return true;
  }
  ~Window() {
    // The host was given references to the engine and both libraries, so it goes first; the engine
    // goes last because the libraries were built on its world.
    host.reset();
    textures.reset();
    meshes.reset();
    engine.reset();
  }
};

// Shared body of both shadow benchmarks. It opens a warmed-up window, then records work time,
// processor time and allocations for each step, and turns them into counters after the loop.
void frame(benchmark::State& state, bool shadows) {
  platform::log::set_min_level(platform::LogLevel::Warning);
  Window w;
  if (!w.open(shadows)) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  std::vector<double> times, cpu;
  // Room for every sample is taken up front. The push into `cpu` happens between the two
  // allocation readings, so a growing vector would be counted as an allocation of the frame.
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  cpu.reserve(static_cast<std::size_t>(state.max_iterations));
  std::size_t allocations = 0, shadow_maps = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocation_count();
    const double cpu_before = process_cpu_seconds();
    w.host->step();
    cpu.push_back(process_cpu_seconds() - cpu_before);
    allocations += bench::allocation_count() - before;
    shadow_maps += w.host->scene_stats().shadow_map_drawn ? 1 : 0;
    // Reports the host's own work time, not the loop's wall time; this takes effect through
    // UseManualTime at the registration.
    state.SetIterationTime(w.host->last_work_seconds());
    times.push_back(w.host->last_work_seconds());
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  // With 400 samples this takes index 200 of the sorted times, the upper of the two middle values.
  // A median keeps a few slow frames from moving the figure.
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2] * 1000.0;
  // The work of the frame on every processor, waits for the processor left out: the figure that
  // holds on a loaded machine (with LP_NUM_THREADS=0 the software rasterizer runs in this thread).
  state.counters["cpu_ms"] = cpu.empty() ? 0.0 : cpu[cpu.size() / 2] * 1000.0;
  state.counters["cpu_min_ms"] = cpu.empty() ? 0.0 : cpu.front() * 1000.0;
  state.counters["shadows_drawn"] = w.host->scene_stats().shadows ? 1.0 : 0.0;
  // The draw and uniform counts are those of the last step, not averages over the run.
  state.counters["scene_draws"] = w.host->scene_stats().draw_calls;
  state.counters["ui_draws"] = w.host->interface_draw_calls();
  // The fallback of 1 avoids dividing by zero when no frame was recorded.
  const double frames = times.empty() ? 1.0 : static_cast<double>(times.size());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  // A share of frames: 100 redraws in 400 frames give 0.25.
  state.counters["shadow_map_redraws"] = static_cast<double>(shadow_maps) / frames;
  state.counters["uniform_sets"] = w.host->scene_stats().uniform_sets;
}

void BM_Frame40TilesShadowsOn(benchmark::State& state) {
  frame(state, true);
}
void BM_Frame40TilesShadowsOff(benchmark::State& state) {
  frame(state, false);
}
BENCHMARK(BM_Frame40TilesShadowsOn)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame40TilesShadowsOff)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// From creating the engine and opening the window to the first frame on screen.
void BM_StartToFirstFrame(benchmark::State& state) {
  platform::log::set_min_level(platform::LogLevel::Warning);
  for (auto _ : state) {
    // A new window for every iteration makes each one a full start. Warm-up and teardown also run
    // in the loop, but manual timing leaves them out of the result.
    Window w;
    if (!w.open(true)) {
      state.SkipWithError("no display: run under xvfb-run");
      return;
    }
    state.SetIterationTime(w.start_seconds);
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Heap allocations of the engine's frame (the update, without drawing) once the board is idle.
void BM_UpdateAllocations(benchmark::State& state) {
  platform::log::set_min_level(platform::LogLevel::Warning);
  Window w;
  if (!w.open(true)) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocation_count();
    // Calls the engine directly instead of stepping the host, so the host's drawing adds nothing
    // to the count.
    w.engine->frame(1.0 / 60.0);
    allocations += bench::allocation_count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
// Together the 600 updates cover ten seconds of game time, after the warm-up done in `open`.
BENCHMARK(BM_UpdateAllocations)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
