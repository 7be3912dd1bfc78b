// The level authoring component: the level record built from its fields, placed by its name.
#include "game/state/TileEditor.h"

#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <charconv>

namespace game {

// Traced for "Level2-7-b": the first dash is at 6, the rest is "7-b", the cut at the next dash
// leaves "7", and the index is 7.
std::optional<int> TileEditor::IndexOf(std::string_view name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view piece = name.substr(dash + 1);
  // Without a second dash find returns npos, and substr then takes the whole rest.
  piece = piece.substr(0, piece.find('-'));
  if (piece.empty()) return std::nullopt;
  int index = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
  if (error != std::errc{} || end != piece.data() + piece.size() || index < 0) return std::nullopt;
  return index;
}

// Must run before Start, which builds the catalogue entry from these fields. The record's name and
// targetMoves are not taken over: Start derives them from the object name and the hints.
void TileEditor::Author(const Level& level) {
  solveTime = level.targetTime;
  isLiftOn = level.isLiftOn;
  isStarMode = level.isStarMode;
  camPosition = level.camPosition;
  fieldOfView = level.fieldOfView;
  fogDistance = level.fogDistance;
  environment = level.environment;
  tiles = level.tiles;
  hints = level.hints;
  dialogs = level.dialogs;
}

void TileEditor::Start() {
  const std::string& name = object().name();
  const std::optional<int> index = IndexOf(name);
  GameAA& aa = GameManager::AA();
  if (!index) {
    platform::log::error("level authoring: object {} carries no catalogue index after its \"-\"; its level is skipped",
                         platform::log_quoted(name, 64));
    return;
  }
  // The cast is sound because IndexOf returns no negative index. With 8 entries, 7 is the last
  // index accepted.
  if (static_cast<std::size_t>(*index) >= aa.levels.size()) {
    platform::log::error(
        "level authoring: object {} names catalogue entry {}, but the catalogue has {} entries; its level is skipped",
        platform::log_quoted(name, 64), *index, aa.levels.size());
    return;
  }
  Level level;
  level.name = name;
  level.tiles = tiles;
  level.hints = hints;
  level.dialogs = dialogs;
  // The hints are the solution step by step, so six hints make a target of 6 moves.
  level.targetMoves = static_cast<std::int32_t>(hints.size());
  level.targetTime = solveTime;
  level.isStarMode = isStarMode;
  level.camPosition = camPosition;
  level.fieldOfView = fieldOfView;
  level.fogDistance = fogDistance;
  level.isLiftOn = isLiftOn;
  level.environment = environment;
  // Replaces the entry as a whole, so nothing of its former content remains. The component keeps
  // its own lists, as the level was filled with copies.
  aa.levels[static_cast<std::size_t>(*index)] = std::move(level);
}

}  // namespace game
