// The level being edited: its record and authoring data, the edits that change its tiles (place,
// remove, rotate, raise) and the undo and redo of every change.
//
// Records keep their order in the level's tile list: a changed tile keeps its place, a new one goes
// at the end and a removed one leaves the rest as they were, so a level opened and saved again with
// no edit is the same file. Each slot holds at most one ground-floor tile and one second-floor tile
// (a Slot record marks a hole where neither is); the edits keep it so.
#pragma once

#include "game/editor/TileKinds.h"
#include "game/state/LevelFile.h"
#include "game/state/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::editor {

// Everything a level file holds: the record and the level scene's authoring data.
struct LevelDocument {
  Level level;
  LevelAuthoring authoring;

  bool operator==(const LevelDocument& o) const {
    return level == o.level && authoring.hintPickups == o.authoring.hintPickups &&
           authoring.tutorial == o.authoring.tutorial;
  }
};

// What an edit did: whether the level changed, and otherwise why not (for the editor's status line).
struct EditResult {
  bool changed = false;
  std::string why;

  static EditResult done() { return {true, {}}; }
  static EditResult refused(std::string reason) { return {false, std::move(reason)}; }
};

// The records standing at one slot, by index into the level's tiles (-1 for none).
struct CellRecords {
  int ground = -1;  // a built tile of the ground floor
  int raised = -1;  // a tile of the second floor (Empty2nd, Robot)
  int hole = -1;    // a Slot record
  int pickup = -1;  // index into the hint pick-ups
  bool empty() const { return ground < 0 && raised < 0 && hole < 0 && pickup < 0; }
  // The record a star or a turn applies to: the second-floor tile over the ground one.
  int top() const { return raised >= 0 ? raised : ground; }
};

// The slots edits may reach: the tiles' box with kAreaMargin more on every side, kept within the
// largest board a level may have.
struct EditArea {
  int min_x = 0;
  int max_x = 0;
  int min_z = 0;
  int max_z = 0;
  bool contains(int x, int z) const { return x >= min_x && x <= max_x && z >= min_z && z <= max_z; }
};

class LevelDraft {
 public:
  static constexpr std::size_t kUndoDepth = 500;
  static constexpr int kAreaMargin = 2;
  // The slots a new level offers before it has tiles: 0 to kNewLevelSide - 1 along x and z.
  static constexpr int kNewLevelSide = 6;

  // A new level: a small floor with both start tiles and two meeting tiles, in the first stage.
  LevelDraft();
  explicit LevelDraft(LevelDocument document);

  const LevelDocument& document() const { return doc_; }
  const Level& level() const { return doc_.level; }
  // Goes up with every change, undo and redo included: the live proof answers a revision.
  std::uint64_t revision() const { return revision_; }

  CellRecords cell(int x, int z) const;
  EditArea area() const;

  // Puts a kind at slot (x, z): a tile replaces the one on its floor there (a hole goes; a star
  // stays with the slot), Zada's or Revu's start tile moves here (the old one becomes floor), a
  // star goes on the top tile there, a hint pick-up over it; Erase is remove. Refused outside the
  // edit area, when it would leave more tiles or moving tiles than a level may have, or when the
  // slot already holds just that.
  EditResult place(const TileKind& kind, int x, int z);
  // Takes every record at the slot away, and its hint pick-up.
  EditResult remove(int x, int z);
  // Turns the conveyor or start tile at the slot a quarter clockwise (seen from above).
  EditResult rotate(int x, int z);
  // Moves a plain, meeting or switch tile to the other floor, where that floor is free at the slot.
  EditResult raise(int x, int z);

  // The level's own settings.
  EditResult set_name(std::string name);
  EditResult set_environment(EnvType environment);
  // The stored solution (and with it the target, its length).
  EditResult set_solution(const std::vector<MoveDir>& moves);

  // Edits between begin_stroke and end_stroke (a drag that paints) undo as one.
  void begin_stroke();
  void end_stroke();

  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  bool undo();
  bool redo();

 private:
  // Keeps the level as it stands for undo (once per stroke) before a change.
  void before_change();
  EditResult commit(LevelDocument changed);
  EditResult check_limits(const LevelDocument& changed) const;

  LevelDocument doc_;
  std::vector<LevelDocument> undo_;
  std::vector<LevelDocument> redo_;
  std::uint64_t revision_ = 0;
  bool in_stroke_ = false;
  bool stroke_saved_ = false;
};

// The level scenes a player's level may play in (the game's three; the editor's scene checks that
// they are the ones it registers), the first for a level whose name gives none.
inline constexpr std::array<std::string_view, 3> kPlayerLevelScenes = {"Level1", "Level2", "Level3"};

// The level name of a player's level called `title`, played in the level scene `scene`
// ("Level1-title"): the scene and its look come from the text before the first "-".
std::string player_level_name(std::string_view title, std::string_view scene);

// The new level's board.
LevelDocument new_level_document();

}  // namespace game::editor
