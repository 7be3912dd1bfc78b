// Cost of parsing and reading a level-sized JSON record with the path-aware reader.
#include "platform/json/JsonReader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using platform::JsonReader;
using platform::Vec3;

// A level of 40 tiles with the fields a level file carries.
std::string make_level() {
  nlohmann::json level = {{"name", "Level1-0"}, {"targetTime", 30.5}, {"camPosition", Vec3(0.0f, 12.0f, -8.0f)}};
  nlohmann::json tiles = nlohmann::json::array();
  // Tiles fill rows of eight: tile 10 lands at (2, 0, 1), and only tile 7, the end of the first
  // row, has the star.
  for (int i = 0; i < 40; ++i)
    tiles.push_back({{"type", "Ground"},
                     {"pos", Vec3(static_cast<float>(i % 8), 0.0f, static_cast<float>(i / 8))},
                     {"still", i % 3 == 0},
                     {"hasStar", i == 7}});
  level["tiles"] = tiles;
  // Plain strings in braces become a JSON array; the braces above become objects because each of
  // their elements is a pair that starts with a string.
  level["hints"] = {"Right", "Up", "Up", "Left"};
  return level.dump();
}

struct Tile {
  std::string type;
  Vec3 pos{};
  bool still = false;
  bool hasStar = false;
};

void BM_ReadLevel(benchmark::State& state) {
  const std::string text = make_level();
  for (auto _ : state) {
    const nlohmann::json doc = platform::parse_json(text);
    JsonReader r(doc);
    // Starts empty in each pass, so growing it to 40 tiles is part of the measured time.
    std::vector<Tile> tiles;
    r.require<std::string>("name");
    r.get("targetTime", 0.0f);
    r.get("camPosition", Vec3{});
    r.get("hints", std::vector<std::string>{});
    r.read_list("tiles", [&](JsonReader& t) {
      Tile tile;
      // The field's own default is passed as the fallback, so the defaults live in Tile alone;
      // only pos is read as required.
      tile.type = t.get("type", tile.type);
      tile.pos = t.require<Vec3>("pos");
      tile.still = t.get("still", tile.still);
      tile.hasStar = t.get("hasStar", tile.hasStar);
      tiles.push_back(tile);
    });
    r.finish();
    benchmark::DoNotOptimize(tiles);
  }
  // Counts the JSON text once per pass, so the reported rate is bytes of input parsed and read per
  // second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLevel);

}  // namespace

BENCHMARK_MAIN();
