// The one game-state record, GameAA, and its static holder GameManager.
#pragma once

#include "game/state/Enums.h"
#include "game/state/Records.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"  // defines ObjRef::get, which the tile references use

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class NextTileManager;  // the board's tile descriptor

// Everything the game keeps about the player and the level being played. The field order is the
// save order (the unsaved fields startTile, endTile, moveDir and liftOnOff come first).
struct GameAA {
  platform::Ref<NextTileManager> startTile;  // not saved; the board's last built start tile
  platform::Ref<NextTileManager> endTile;    // not saved; the board's last built end tile
  MoveDir moveDir = MoveDir::None;           // not saved; the swipe being carried out
  bool liftOnOff = false;                    // not saved; true while the lifts are raised
  bool isGameOver = false;
  bool isPathComplete = false;
  bool theyCanMove = false;
  bool theyMet = false;
  bool showWin = false;
  bool isDialogOn = false;
  bool isHintMode = false;
  bool isStarMode = false;
  std::int32_t currentLevelStars = 0;
  std::int32_t totalMedals = 0;
  std::int32_t totalStars = 0;
  std::int32_t totalLevels = 0;
  std::int32_t currentHintID = 0;
  std::int32_t availableHints = 0;
  std::vector<Level> levels;
  std::vector<LevelProps> levelProps;
  std::int32_t currentLevelID = 0;
  std::int32_t hints = 0;
  std::int32_t moves = 0;
  float playedTime = 0.0f;
  std::optional<std::string> language;
  bool isPaused = true;
  bool genuine = true;
  bool sfxOnOff = true;
  bool dialogsOnOff = true;
  bool shadowOnOff = true;
  bool supportsShadow = false;
  bool adFree = true;
  bool showGPS = true;

  bool operator==(const GameAA&) const = default;
};

// Holds the current record. Components read and write it through AA() at the moment of use and
// keep no reference of their own: loading the save replaces the whole record.
class GameManager {
 public:
  GameManager() = delete;

  // The current record. A value, not a pointer, so it exists from the first use and is never null.
  static GameAA aa;

  static GameAA& AA() { return aa; }
  // Makes `record` the current record (the save loader does this).
  static void AA(GameAA record) { aa = std::move(record); }
};

// Clears the flags of the level being played, as a level scene does when it starts: the outcome
// flags, the move count and hint mode. A story line left "on screen" by the last save is cleared
// too, or every step would be refused until a dialog cleared it.
void ClearLevelFlags(GameAA& aa);

// Starts the progress list over as a new game has it: level 1 unlocked and current, nothing else.
void StartProgressOver(GameAA& aa);

// The catalogue record of the level currentLevelID names; nullptr when it names none.
const Level* CurrentLevel(const GameAA& aa);

}  // namespace game
