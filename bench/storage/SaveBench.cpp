// Save figures for a hundred-level catalogue of 40 tiles a level: encoding alone (target 200 us),
// a save including its synchronous commit (target 5 ms) and a load with decoding (target 2 ms).
#include "platform/device/Log.h"
#include "platform/storage/SaveStore.h"
#include "tests/storage/CatalogueEntry.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The save goes to the real disk: ZR_BENCH_DIR if set, else the system's temporary folder.
std::filesystem::path bench_folder() {
  const char* dir = std::getenv("ZR_BENCH_DIR");
  const std::filesystem::path base =
      (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  return base / ("zr-save-bench-" + std::to_string(::getpid()));
}

const zr_test::CatalogueShape kShape{};  // 100 levels x 40 tiles

void BM_EncodeCatalogue(benchmark::State& state) {
  const zr_test::Catalogue catalogue = zr_test::make_catalogue(kShape, 1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::SaveBytes entry = zr_test::write_catalogue(catalogue);
    bytes = entry.size();
    benchmark::DoNotOptimize(entry.data());
  }
  state.counters["entry_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeCatalogue)->Unit(benchmark::kMicrosecond);

void BM_SaveCatalogue(benchmark::State& state) {
  const auto folder = bench_folder();
  {
    platform::SaveStore store(folder);
    // Two catalogues taken in turn, so that every save changes the entry.
    const zr_test::Catalogue catalogues[] = {zr_test::make_catalogue(kShape, 1), zr_test::make_catalogue(kShape, 2)};
    std::size_t turn = 0;
    for (auto _ : state) {
      const platform::SaveBytes entry = zr_test::write_catalogue(catalogues[turn++ % 2]);
      if (!store.write_entry("PL", entry)) state.SkipWithError("the save failed");
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveCatalogue)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogue(benchmark::State& state) {
  const auto folder = bench_folder();
  {
    platform::SaveStore store(folder);
    store.write_entry("PL", zr_test::write_catalogue(kShape, 1));
    for (auto _ : state) {
      zr_test::Catalogue loaded;
      const auto result = store.load_entry("PL", [&](platform::SaveReader& r) { loaded = zr_test::read_catalogue(r); });
      if (result != platform::EntryLoad::Loaded) state.SkipWithError("the load failed");
      benchmark::DoNotOptimize(loaded.levels.data());
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
