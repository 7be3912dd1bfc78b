// The stats command's report: every measure of each level file, as a table or as JSON.
#pragma once

#include "game/rules/LevelStats.h"
#include "game/state/Records.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game::levels {

struct StatsRow {
  std::filesystem::path file;
  Level level;  // as the file reads
  rules::LevelStats stats;
};

enum class Measured {
  Ok,
  Invalid,   // the file cannot be read or played
  TooLarge,  // its game is larger than the boards the options allow
};

// Measures one level file; anything but Ok comes with one error line in `error` ("FILE: why").
Measured measure_level(const std::filesystem::path& file, const rules::StatsOptions& options, StatsRow& row,
                       std::string& error);

nlohmann::ordered_json stats_json(const StatsRow& row);
void print_stats_table(const std::vector<StatsRow>& rows, std::ostream& out);

}  // namespace game::levels
