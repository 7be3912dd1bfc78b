// The editor mode's script: edit tokens, and after edit:play the scene mode's tokens on the level
// scene it went to.
//
//   edit:place:KIND:X:Z   the kind at slot (X, Z) (KIND as the palette names it: conveyor-left, meeting-raised)
//   edit:remove:X:Z       everything at the slot
//   edit:rotate:X:Z       a quarter turn of the conveyor or start tile there
//   edit:raise:X:Z        the tile there to the other floor
//   edit:select:KIND      picks the palette's kind for the finger (its direction too, for a directional one)
//   edit:tap:X:Z          a finger's tap on the slot, through the touch path: what the palette places there
//   edit:drag:X:Z:X2:Z2   a finger drawn from one slot to another, painting the slots on its way
//   edit:undo, edit:redo
//   edit:save:NAME        saved finished when the level can be won, as a draft otherwise
//   edit:draft:NAME       saved as a draft
//   edit:play             "Play it": the level scene, where the scene mode's tokens play on
#pragma once

#include "app/sim/MoveScript.h"
#include "game/editor/TileKinds.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::sim {

enum class EditAction { Place, Remove, Rotate, Raise, Select, Tap, Drag, Undo, Redo, Save, SaveDraft, Play, Scene };

struct EditorToken {
  std::string text;  // as written
  EditAction action = EditAction::Scene;
  editor::TileKind kind;  // Place, Select
  int x = 0, z = 0;       // the slot
  int x2 = 0, z2 = 0;     // Drag: where the finger ends
  std::string name;       // Save, SaveDraft
  SceneToken scene;       // Scene: a scene mode token
};

struct EditorScript {
  std::vector<EditorToken> tokens;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the script; the first bad token ends the reading with an error naming it and its place
// ("token 2 \"edit:place:wall:1:1\": unknown kind ..."). Slots are whole numbers within the largest
// board's reach; a save's name must be one the player could type.
EditorScript parse_editor_moves(std::string_view text);

}  // namespace game::sim
