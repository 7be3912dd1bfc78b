// Level, tile, solution step, story line, progress and stage records, with their defaults.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One tile of the board, or an empty slot of the grid (type Slot).
struct tls {
  TileType type = TileType::StartLeft;
  platform::Vec3 pos{0.0f, 0.0f, 0.0f};
  bool still = false;     // fixed: a character cannot push it
  bool endPoint = false;  // a meeting tile
  bool liftOn = false;    // a lift switch
  bool hasStar = false;   // a star stands on it

  bool operator==(const tls&) const = default;
};

// One step of a level's stored solution.
struct hint {
  MoveDir dir = MoveDir::Left;

  bool operator==(const hint&) const = default;
};

// One story line of a level.
struct dlg {
  Character character = Character::Dore;
  DialogType dialogType = DialogType::Small;
  DialogCounter dialogCounter = DialogCounter::Step;
  std::int32_t counter = 0;         // a move count (Step) or seconds after the previous line (Delay)
  std::optional<std::string> text;  // localisation key; absent until set

  bool operator==(const dlg&) const = default;
};

// One puzzle of the catalogue. `name` is "<scene>-<catalogue index>".
struct Level {
  std::string name;
  std::vector<tls> tiles;
  std::vector<hint> hints;
  std::vector<dlg> dialogs;
  std::int32_t targetMoves = 0;  // moves of the stored solution: the number of hint steps
  float targetTime = 0.0f;
  platform::Vec3 camPosition{0.0f, 0.0f, 0.0f};
  float fieldOfView = 0.0f;
  platform::Vec2 fogDistance{0.0f, 0.0f};  // fog start, fog end
  bool isStarMode = false;
  bool isLiftOn = false;
  EnvType environment = EnvType::Environment1;

  bool operator==(const Level&) const = default;
};

// The player's progress in one level; entry i of the progress list belongs to level i.
struct LevelProps {
  std::int32_t id = 0;
  std::int32_t stars = 0;
  std::int32_t bestMoves = 0;
  std::int32_t lastMoves = 0;
  float bestTime = 0.0f;
  float lastTime = 0.0f;
  bool levelUnlock = false;
  bool levelComplete = false;

  bool operator==(const LevelProps&) const = default;
};

// A group of levels. The game defines it but never creates one.
struct Stage {
  std::optional<std::string> name;
  bool unlock = false;
  bool completed = false;
  std::int32_t id = 0;
  std::int32_t idWorld = 0;

  bool operator==(const Stage&) const = default;
};

// The scene that plays a level: the text of its name before the first "-", or the whole name.
std::string_view scene_of(std::string_view name);
// The rest of a level's name after the first "-": a catalogue level's index, the title a player
// gave their own level; empty when the name has no "-".
std::string_view title_of(std::string_view name);

// The box a level's tile positions span (both corners zero for a level without tiles), and the
// circle on the ground that holds every tile whole (a tile is one unit across).
struct TileBounds {
  platform::Vec3 lo{0.0f};
  platform::Vec3 hi{0.0f};

  platform::Vec3 centre() const { return (lo + hi) * 0.5f; }
  float radius() const;
};
TileBounds tile_bounds(const Level& level);

}  // namespace game
