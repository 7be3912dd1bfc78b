// The editor's live proof: how long the proof of each catalogue level takes (the worst of them is
// the figure that matters: every edit waits for it), how long from an edit in the editor scene to
// its answer being on screen, and what a frame of the editor costs while a long proof runs on its
// thread beside it.
#include "game/editor/EditorController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LiveProof.h"
#include "game/level/LevelSession.h"
#include "game/rules/BoardText.h"
#include "game/state/LevelFile.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using game::editor::EditorController;
using game::editor::EditorSession;

std::vector<fs::path> catalogue_files() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(ZR_SOURCE_DIR) / "content" / "levels"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<game::Level> catalogue() {
  std::vector<game::Level> levels;
  for (const fs::path& f : catalogue_files()) {
    game::LevelFileResult r = game::read_level_file(f);
    if (!r) throw std::runtime_error(r.error);
    levels.push_back(std::move(*r.level));
  }
  return levels;
}

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The boards the answer time is promised for: at most this many tiles.
constexpr std::size_t kPromisedTiles = 40;

// The worst and the mean of the times of every catalogue level, overall and over the boards of at
// most kPromisedTiles tiles, written as the benchmark's counters.
class Times {
 public:
  void add(std::size_t level, std::size_t tiles, double ms) {
    total_ += ms;
    ++count_;
    if (ms > worst_) {
      worst_ = ms;
      worst_level_ = level;
      worst_tiles_ = tiles;
    }
    if (tiles <= kPromisedTiles && ms > worst_promised_) {
      worst_promised_ = ms;
      worst_promised_level_ = level;
    }
  }

  void report(benchmark::State& state) const {
    state.counters["worst_ms"] = worst_;
    state.counters["worst_level"] = static_cast<double>(worst_level_);
    state.counters["worst_tiles"] = static_cast<double>(worst_tiles_);
    state.counters["worst_ms_upto40"] = worst_promised_;
    state.counters["worst_level_upto40"] = static_cast<double>(worst_promised_level_);
    state.counters["mean_ms"] = count_ == 0 ? 0.0 : total_ / static_cast<double>(count_);
  }

 private:
  double worst_ = 0.0, worst_promised_ = 0.0, total_ = 0.0;
  std::size_t count_ = 0, worst_level_ = 0, worst_tiles_ = 0, worst_promised_level_ = 0;
};

// A headless level session with the editor scene, its save in a scratch folder, and the log kept
// off the terminal while it lasts.
class EditorBenchSession {
 public:
  explicit EditorBenchSession(const char* folder) : save_(fs::temp_directory_path() / folder) {
    platform::log::set_stderr(false);
    fs::create_directories(save_);
    game::LevelSessionOptions options;
    options.saveFolder = save_;
    session_ = std::make_unique<game::LevelSession>(options);
    game::editor::register_editor_scene(session_->engine().scenes());
  }
  ~EditorBenchSession() {
    session_.reset();
    EditorSession::current().reset();
    fs::remove_all(save_);
    platform::log::set_stderr(true);
  }
  EditorBenchSession(const EditorBenchSession&) = delete;
  EditorBenchSession& operator=(const EditorBenchSession&) = delete;

  game::LevelSession& session() { return *session_; }
  // Into the editor scene, its proof of the level in.
  EditorController& enter() {
    if (!session_->enter(std::string(game::kEditorSceneName))) throw std::runtime_error("no editor");
    auto* c = session_->world().find_component<EditorController>();
    c->wait_for_proof();
    return *c;
  }

 private:
  fs::path save_;
  std::unique_ptr<game::LevelSession> session_;
};

// The proof of every catalogue level, one after another: the worst (overall and on boards of at
// most 40 tiles, with the level's index in the catalogue) and the mean.
void BM_ProveEveryCatalogueLevel(benchmark::State& state) {
  const std::vector<game::Level> levels = catalogue();
  Times times;
  for (auto _ : state) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const auto began = Clock::now();
      const game::editor::ProofAnswer a = game::editor::LiveProof::prove(0, levels[i]);
      benchmark::DoNotOptimize(a.liveStates);
      times.add(i, levels[i].tiles.size(), milliseconds(Clock::now() - began));
    }
  }
  times.report(state);
}
BENCHMARK(BM_ProveEveryCatalogueLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The editor scene headless on every catalogue level: a tile placed, then frames of the scene until
// its proof of the edited level is the one it shows. The time a player waits after an edit (in a
// window, add at most one frame for the picture).
void BM_EditToAnswerOnEveryCatalogueLevel(benchmark::State& state) {
  const std::vector<fs::path> files = catalogue_files();
  EditorBenchSession bench("zr-editor-bench");
  Times times;
  for (auto _ : state) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      EditorSession::current().open_file(files[i]);
      EditorController& c = bench.enter();
      bench.session().run_frames(1);
      const game::editor::EditArea a = EditorSession::current().draft().area();
      const auto began = Clock::now();
      c.place({game::editor::Tool::Ground}, {a.min_x, a.min_z});
      while (!c.proof_current()) bench.session().run_frames(1);
      times.add(i, EditorSession::current().draft().level().tiles.size(), milliseconds(Clock::now() - began));
    }
  }
  times.report(state);
}
BENCHMARK(BM_EditToAnswerOnEveryCatalogueLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// A frame of the editor scene (its interface, its picture of the level, the proof's poll), with the
// proof's thread idle (arg 0) or busy (arg 1): an open floor with crates and no meeting tile, edited
// again whenever its last proof came in, so the worker never rests.
void BM_EditorFrame(benchmark::State& state) {
  const bool busy = state.range(0) != 0;
  EditorBenchSession bench("zr-editor-bench-frames");
  const auto open = game::rules::level_from_text(
      "o o o o o o o o\no obo o obo o o\no o o o o o o o\nZ o obo o obo o\no o o o o o o o\no obo o obo o R\n"
      "o o o o o o o o\n");
  if (!open) throw std::runtime_error("bench board");
  EditorSession::current().open({*open, {}}, std::nullopt, "Open");
  EditorController& c = bench.enter();
  int edits = 0;
  for (auto _ : state) {
    // A new proof whenever the last one came in.
    if (busy && c.proof_current())
      c.place({game::editor::Tool::Ground, game::MoveDir::Left, false, (++edits % 2) != 0}, {0, 0});
    bench.session().run_frames(1);
  }
  state.counters["proofs_started"] = edits;
}
BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
