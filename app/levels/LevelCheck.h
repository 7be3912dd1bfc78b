// Checking level files: validation, the stored solution played by the game, the proven optimum.
#pragma once

#include "game/rules/Generator.h"
#include "game/rules/Solver.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace game::levels {

enum class Verdict {
  Ok,           // valid, the stored solution wins in the game, the optimum is proven
  Invalid,      // the file cannot be read or breaks the level rules (exit status 2)
  StoredLoses,  // the stored solution does not win in the game (or in the rules model)
  Unsolvable,   // the search proved there is no win
  Unproven,     // the state limit came first
  Endless,      // a reachable swipe rides a conveyor loop for ever (the player would be stuck)
};

struct CheckRow {
  std::filesystem::path file;
  std::string name;
  Verdict verdict = Verdict::Invalid;
  std::string reason;  // for anything but Ok: "FILE: /json/path: why", or what went wrong
  int optimum = -1;
  int stored = 0;
  int shortest_count = 0;
  std::size_t states = 0;
  rules::Kinds kinds;  // ideas the board has
};

// Checks one file; `max_states` bounds the search.
CheckRow check_level(const std::filesystem::path& file, std::size_t max_states);

std::string verdict_text(const CheckRow& row);
nlohmann::ordered_json to_json(const CheckRow& row);

// The ideas a board has (loose tiles, fixed raised tiles, conveyors, lifts).
rules::Kinds board_kinds(const Level& level);

}  // namespace game::levels
