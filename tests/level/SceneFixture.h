// Shared set-up of the level-scene scenario tests: a scratch save folder per test, the simulator's
// scene mode run in-process on the fixture catalogue (tests/fixtures/levels/scene), the JSON it
// prints, and the save entry read back from the folder.
#pragma once

#include "app/sim/Simulator.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/device/Log.h"
#include "platform/storage/SaveStore.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace scene_test {

namespace fs = std::filesystem;

// The fixture catalogue: 0 "Level1-0" a corridor of 11 steps with a stored solution of 12; 1
// "Level2-1" a corridor of 12 steps, solution 12; 2 "Level3-2" the short level (R R D), the last.
inline fs::path catalogue(std::string_view name = "scene") {
  return fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / name;
}

// Moves that win the corridors: one step right, `pairs` back-and-forth pairs, the rest right.
inline std::string corridor(int length, int pairs) {
  std::string moves = "R";
  for (int i = 0; i < pairs; ++i) moves += " L R";
  for (int i = 1; i < length; ++i) moves += " R";
  return moves;
}

struct SceneRun {
  int status = -1;
  nlohmann::json json;
  std::string err;

  bool has_panel(std::string_view name) const {
    for (const auto& p : json["panels"])
      if (p == name) return true;
    return false;
  }
  std::string label(const char* name) const { return json["labels"].value(name, std::string("<none>")); }
  bool accepted(std::size_t token) const { return json["swipes"][token]["accepted"].get<bool>(); }
  int count_sound(std::string_view name) const {
    return static_cast<int>(std::count(json["sounds"].begin(), json["sounds"].end(), name));
  }
};

class SceneFixture : public ::testing::Test {
 protected:
  // zadarevu-sim --scene --level N --levels-dir <fixture> --save-dir <dir> --moves MOVES [extra...]
  SceneRun scene(int level, const std::string& moves, std::vector<std::string> extra = {},
                 std::string_view cat = "scene") {
    std::vector<std::string> args = {"zadarevu-sim", "--scene",
                                     "--level",      std::to_string(level),
                                     "--levels-dir", catalogue(cat).string(),
                                     "--save-dir",   dir.string(),
                                     "--moves",      moves};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    SceneRun r;
    r.status = game::sim::run_simulator(argv, out, err);
    r.err = err.str();
    if (r.status == 0) r.json = nlohmann::json::parse(out.str());
    return r;
  }

  // The save entry "PL" as it stands in the folder.
  std::optional<game::GameAA> saved() const {
    platform::SaveStore store(dir);
    const auto bytes = store.read_entry(game::DataManager::kEntry);
    if (!bytes) return std::nullopt;
    return game::DataManager::Decode(*bytes);
  }

  // Writes `record` as the folder's save entry, as an earlier session would have.
  void save(const game::GameAA& record) const {
    platform::SaveStore store(dir);
    ASSERT_TRUE(store.write_entry(game::DataManager::kEntry, game::DataManager::Encode(record)));
  }

  zr_test::ScratchFolder scratch;
  fs::path dir = scratch.path();
};

}  // namespace scene_test
