// The board root: builds the board of the current level, asks the rules for each swipe and shows
// what they answer (the timed log of the swipe, played by the characters, tiles and lifts at the
// moments it names), takes moves back from the undo stack and puts everything back for a restart.
#pragma once

#include "game/board/BoardRecords.h"
#include "game/rules/Board.h"
#include "game/rules/Events.h"
#include "game/rules/LevelPlay.h"
#include "game/rules/Rules.h"
#include "game/state/Records.h"
#include "game/state/ReplayFile.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class NextTileManager;
class PlayerController;
class TileMovement;

class TileManager : public platform::Component {
 public:
  static constexpr float kSecondFloorRise = 0.5f;       // second-floor tiles stand this much higher
  static constexpr float kLiftRise = 0.5f;              // a raised lift stands this much higher
  static constexpr float kLiftSeconds = 0.25f;          // a lift's move up or down
  static constexpr float kUndoSeconds = 0.2f;           // the quick way back of an undone move
  static constexpr float kShakeSeconds = 0.36f;         // both characters shaking their heads
  static constexpr float kShakeDegrees = 14.0f;         // how far the shake turns them at first
  static constexpr int kShakeTurns = 3;                 // there and back, this many times
  static constexpr float kCharacterDropHeight = 10.0f;  // characters are placed this high above their tile
  static constexpr float kCharacterYaw = 90.0f;         // characters face +x
  static constexpr float kStarHeight = 0.35f;           // a star stands this high above its tile
  static constexpr float kRestHeight = 0.1f;            // a resting character stands this high above its tile
  static constexpr int kRightAngle = 90;

  // A tile as built, for read-outs: its record index, its object and its kind.
  struct BuiltTile {
    int tileID = 0;
    platform::ObjRef tile;
    TileType type = TileType::Empty;
  };

  // NOTE: a copy of the level's tile list, not the record's own list: the record lives in the game
  // state, which loading the save replaces, and a reference into it could dangle.
  std::vector<tls> tiles;
  std::vector<htls> tilesToHint;
  std::vector<platform::ObjRef> slots;
  std::vector<platform::Vec3> slotsInitPos;
  // The characters last placed. They read as empty once their objects are gone.
  static platform::ObjRef zada;
  static platform::ObjRef revu;
  bool isLifted = false;  // the switch state the lifts were last moved to

  // Every tile built, in build order.
  std::vector<BuiltTile> builtTiles;

  TileManager();
  ~TileManager() override;

  void Start() override;   // builds the board
  void Update() override;  // the lift watch: the moment of the log that moves the lifts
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
  // Puts the board and both characters back to the level's start. The restart is a step of the
  // level's history: undo right after it brings the board back as it stood (not after a fall).
  void ResetTile();

  // One swipe: the rules play it whole and the board starts showing what happens. Refused (false)
  // unless the board TakesSwipes, while the game is paused or a story line shows, and on a
  // level the rules cannot play; true when the rules took it (a counted move or not).
  bool Swipe(MoveDir dir);
  // The board is at rest: everything the last swipe set off has been shown, no character steps,
  // holds an attempt or waits for its meeting test, and no tile, lift or character moves (an undo's
  // way back and a nudge included, not the shake, which moves nothing: what the sessions wait for
  // before they read the board).
  bool IsSettled() const;

  // The board takes a swipe, an undo or a redo now: at rest, but for the flourishes (an undo's
  // way back, a shake, a held tile's nudge), which what it takes finishes first.
  bool TakesSwipes() const;

  // Takes back the last counted move, or the last restart, everything going back over
  // kUndoSeconds; ignored unless TakesSwipes. Whether it took something back.
  bool Undo();
  // Whether Undo would act now.
  bool CanUndo() const;
  // Plays again the last move (or restart) taken back, while no new move was made: the same swipe
  // from the same board, counted as the move was. Refused (false) as a swipe is, and when there is
  // nothing to redo.
  bool Redo();
  bool CanRedo() const;
  // Whether the level's history holds a step to take back, or one to play again (the level neither
  // won nor lost), whatever the board is doing now: what the undo and redo buttons show.
  bool HasUndo() const;
  bool HasRedo() const;

  // What the board took, in order, for a replay: each swipe the rules played (counted or not), each
  // undo, redo and restart, with the frame it came in, counted from the first.
  const std::vector<ReplayMove>& Journal() const { return journal_; }

  // A swipe refused in hint mode: both characters, if still, shake their heads briefly. Like the
  // way back of an undo (and a held tile's nudge) it only shows: it does not hold the board for a
  // swipe or an undo, which finish it first.
  void ShakeCharacters();

  // Moves every lift at once to the switch state the board shows (over a lift's move), carrying
  // nobody; the build, the restart and undo do this.
  void LiftTiles();

  // A moment of the log has come (the end of a step, of an attempt, of a slide, a meeting test):
  // the board shows the events it sets off. Called by the characters and the tiles.
  void Beat(rules::Cause cause, int by);

  // The rules of this board, and the level in play on them (empty before the build, and for a
  // level the rules cannot play).
  const rules::Board* RulesBoard() const { return rulesBoard_ ? &*rulesBoard_ : nullptr; }
  const rules::LevelPlay* Play() const { return play_.get(); }

  static PlayerController* ZadaController();
  static PlayerController* RevuController();

 private:
  void BuildBoard();
  void BuildRules(const Level& level);
  const Level* CurrentLevel() const;
  void TakeSnapshot(platform::GameObject& tile, int tileID);
  // The events of the log from `at` on that belong to its moment, shown in order.
  void PlayGroup(std::size_t at);
  void Present(const rules::Event& e);
  void ShowState(bool liftsMove);
  // Shows the state of the rules at once, as undo gives it back: tiles, the switch and lifts, both
  // characters.
  void ShowRestored();
  // Puts every object of the board back to the level's start (the rules are there already).
  void ShowStart();
  // Starts showing the log of a swipe the rules just played.
  void ShowSwipe();
  void Note(ReplayStep step, MoveDir dir = MoveDir::None);
  PlayerController* Character(int who) const;
  platform::GameObject* Moving(int index) const;
  TileMovement* Loose(int index) const;
  // The loose tile standing at `at`, or nullptr.
  TileMovement* LooseAt(const platform::Vec3& at) const;
  // Finishes the undo's way back, the shake and any held tile's nudge at once, everything where
  // it ends.
  void EndFlourishes();
  // The player asked for reduced motion: the undo puts things back at once, nothing nudges or shakes.
  bool ReducedMotion() const;

  std::optional<rules::Board> rulesBoard_;
  std::unique_ptr<rules::Rules> rules_;
  std::unique_ptr<rules::LevelPlay> play_;
  std::vector<platform::ObjRef> moving_;  // the board's moving tiles, by the rules' index
  rules::EventLog log_;                   // the last swipe's log
  std::vector<bool> shown_;               // which of its events the board has shown
  std::size_t unshown_ = 0;
  std::vector<ReplayMove> journal_;
  double journalStart_ = 0.0;       // the game time of its first entry
  platform::TweenHandle undoBack_;  // the undone move's way back (a tween of the board's own object)
  platform::TweenHandle shake_;     // the refused swipe's shake (likewise)
};

}  // namespace game
