// The editor's interface: the name, stage and scenery along the top with the status line, the
// palette, the proof panel with the level's ways out (play, save, save as a draft, the player's
// levels), the edit buttons along the bottom, and the "My levels" page. Landscape screens have the
// palette and the proof beside the board, portrait ones above and under it.
#pragma once

#include "game/editor/TileKinds.h"
#include "platform/core/Ref.h"

#include <array>
#include <string_view>

namespace platform {
class Button;
class GameObject;
class Text;
class TextField;
class World;
}  // namespace platform

namespace game::editor {

using ButtonRef = platform::Ref<platform::Button>;
using LabelRef = platform::Ref<platform::Text>;

// Rows of the "My levels" page.
inline constexpr std::size_t kLevelRows = 5;

struct LevelRow {
  platform::ObjRef row;
  LabelRef name;
  LabelRef detail;
  ButtonRef play;
  ButtonRef edit;
};

struct MyLevelsControls {
  platform::ObjRef panel;  // with the shade under it
  std::array<LevelRow, kLevelRows> rows;
  ButtonRef close, previous, next, fresh;
  LabelRef page, folder, empty;
};

struct EditorControls {
  std::array<ButtonRef, kToolCount> tools;
  ButtonRef rotate, raise, undo, redo, leave;
  ButtonRef play, save, saveDraft, myLevels;
  ButtonRef stage, scenery;
  platform::Ref<platform::TextField> name;
  LabelRef stageValue, sceneryValue, status;
  LabelRef verdict, problem;
  // The proof's numbers, one a line: the fewest moves, the target, the boards, the dead ends, the time.
  std::array<LabelRef, 5> proofLines;
  MyLevelsControls myLevels_;
};

// The buttons' object names, which tests and the simulator press.
inline constexpr std::string_view kPlayButton = "EditorPlayButton";
inline constexpr std::string_view kSaveButton = "EditorSaveButton";
inline constexpr std::string_view kSaveDraftButton = "EditorSaveDraftButton";
inline constexpr std::string_view kMyLevelsButton = "EditorMyLevelsButton";

// Builds the interface on its own canvas and returns the controls the controller drives.
EditorControls build_editor_interface(platform::World& world);

}  // namespace game::editor
