// The board root: builds the board of the current level, keeps the snapshots of movable tiles and
// the undo lists, moves the lifts and puts everything back for an in-place restart.
#pragma once

#include "game/board/BoardRecords.h"
#include "game/state/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace game {

class NextTileManager;
class PlayerController;

class TileManager : public platform::Component {
 public:
  static constexpr float kSecondFloorRise = 0.5f;       // second-floor tiles stand this much higher
  static constexpr float kLiftRise = 0.5f;              // a raised lift stands this much higher
  static constexpr float kLiftSeconds = 0.25f;          // a lift's move up or down
  static constexpr float kCharacterDropHeight = 10.0f;  // characters are placed this high above their tile
  static constexpr float kCharacterYaw = 90.0f;         // characters face +x
  static constexpr float kStarHeight = 0.35f;           // a star stands this high above its tile
  static constexpr float kRestHeight = 0.1f;            // a resting character stands this high above its tile
  static constexpr int kRightAngle = 90;
  // Room kept ahead in the undo lists, so the moves of a level rarely grow them while playing.
  static constexpr std::size_t kUndoReserve = 64;

  // A tile as built, for read-outs: its record index, its object and its kind.
  struct BuiltTile {
    int tileID = 0;
    platform::ObjRef tile;
    TileType type = TileType::Empty;
  };

  // NOTE: a copy of the level's tile list, not the record's own list: the record lives in the game
  // state, which loading the save replaces, and a reference into it could dangle.
  std::vector<tls> tiles;
  std::vector<mtls> tilesUndo;
  std::vector<htls> tilesToHint;
  std::vector<prms> parameters;
  std::vector<platform::ObjRef> slots;
  std::vector<platform::Vec3> slotsInitPos;
  // The characters last placed. They read as empty once their objects are gone.
  static platform::ObjRef zada;
  static platform::ObjRef revu;
  bool isLifted = false;

  // Every tile built, in build order.
  std::vector<BuiltTile> builtTiles;
  // The number of the move whose steps are playing: every undo record made meanwhile carries it.
  int moveInProgress = 0;

  TileManager();

  void Start() override;   // builds the board
  void Update() override;  // the lift watch
  void OnDestroy() override;

  // How a record stands on the board: the template it is built from, its turn about the vertical
  // axis (before a plain tile's random quarter turns) and whether it is raised to the second floor.
  // The build and the editor's picture of a level both ask here.
  struct Placement {
    std::string_view templateName;
    float yaw = 0.0f;
    bool raised = false;
  };
  static Placement PlacementOf(const tls& _tile);

  // Creates one tile; false when its template is missing (the build stops there).
  bool CreateTile(const tls& _tile, int tileID);
  static std::string_view GetTileName(const tls& _tile);
  void InstantiateCharacter(bool flag, const platform::Vec3& pos);
  // Puts the board and both characters back to the level's start.
  void ResetTile();

  void AddUndoTile(platform::ObjRef _tile);
  // Takes back the last counted move; ignored while anything on the board still moves.
  void Undo();
  // Whether Undo would act now.
  bool CanUndo() const;

  // Moves every lift to the switch's state, carrying the characters that stand on them.
  void LiftTiles() { LiftTiles(true); }
  void LiftTiles(bool carry);
  // A flip of the lift switch that the lift watch has not applied yet.
  bool LiftFlipPending() const;

  // Called by the swipe input before it asks the characters to step for move `moveNumber`.
  void BeginMove(int moveNumber) { moveInProgress = moveNumber; }

  // Something on the board is moving: a character steps or holds an attempt, or a tile or lift tweens.
  bool IsBoardMoving() const;

  static PlayerController* ZadaController();
  static PlayerController* RevuController();

 private:
  void BuildBoard();
  const Level* CurrentLevel() const;
  void TakeSnapshot(platform::GameObject& tile, int tileID);
  float LiftHeight(const htls& snapshot) const;
  bool IsLift(const htls& snapshot) const;
};

}  // namespace game
