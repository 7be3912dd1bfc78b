// Frames of a level scene in play (board, characters, controller watch and interface), and a whole
// scene change through the controller (hide, save, the two waits, the new scene built and ready).
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"
#include "game/state/DataManager.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// A session on the fixture catalogue's short level, in a scratch save folder.
struct Bench {
  Bench() {
    platform::log::set_stderr(false);
    folder = fs::temp_directory_path() / "zr_level_bench";
    fs::remove_all(folder);
    game::LevelSessionOptions options;
    options.saveFolder = folder;
    session = std::make_unique<game::LevelSession>(options);
    game::GameAA aa = game::fresh_game_state(
        game::read_level_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "scene").levels,
        session->engine().device());
    aa.currentLevelID = 2;
    game::unlock_through(aa, 2);
    game::GameManager::AA(aa);
    game::DataManager::Save();
    ok = session->enter("Level3");
  }
  ~Bench() {
    session.reset();
    fs::remove_all(folder);
    platform::log::set_stderr(true);
  }
  fs::path folder;
  std::unique_ptr<game::LevelSession> session;
  bool ok = false;
};

void BM_LevelSceneFrame(benchmark::State& state) {
  Bench bench;
  if (!bench.ok) {
    state.SkipWithError("the level scene did not start");
    return;
  }
  for (auto _ : state) bench.session->run_frames(1);
}
BENCHMARK(BM_LevelSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneChangeByReload(benchmark::State& state) {
  Bench bench;
  if (!bench.ok) {
    state.SkipWithError("the level scene did not start");
    return;
  }
  for (auto _ : state) {
    bench.session->controller()->Restart(false);
    bench.session->follow();
    if (!bench.session->ready()) {
      state.SkipWithError("the reloaded scene was not ready");
      break;
    }
  }
}
BENCHMARK(BM_SceneChangeByReload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
