// The cloud copy's record: the part of the game state kept online, and its exact JSON form.
#pragma once

#include "game/state/GameAA.h"
#include "game/state/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Created empty; fields in the order of the JSON form.
struct GameAATemp {
  std::int32_t totalMedals = 0;
  std::int32_t availableHints = 0;
  std::vector<LevelProps> levelProps;
  bool adFree = false;
  std::int32_t currentLevelID = 0;

  bool operator==(const GameAATemp&) const = default;

  // The five fields taken from the game state.
  static GameAATemp From(const GameAA& state);
};

// One JSON object without spaces or line breaks, keys in field order: totalMedals, availableHints,
// levelProps (objects with the progress fields in their order), adFree, currentLevelID. Times are
// written in the shortest form that reads back to the same float.
std::string ToJson(const GameAATemp& copy);

struct GameAATempRead {
  std::optional<GameAATemp> copy;
  std::string error;  // where and why the text was refused; empty when it was read
};

// Reads the JSON form. Keys may come in any order; a missing key keeps the record's initial value;
// keys it does not know are passed over. Text that is not JSON, is not an object, or holds a value
// of the wrong type or out of range is refused whole.
GameAATempRead FromJson(std::string_view json);

}  // namespace game
