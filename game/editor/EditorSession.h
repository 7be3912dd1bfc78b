// EditorSession: what the level editor keeps across scenes: the level being edited with its undo,
// where it was opened from, the name it goes under, and where the player's levels are. The editor
// scene comes and goes (a level played from it is another scene); the session stays, so the way
// back finds the level, its history, the cursor and the palette as they were. One for the process,
// like the game state.
#pragma once

#include "game/editor/LevelDraft.h"
#include "game/editor/PlayerLevels.h"
#include "game/editor/TileKinds.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game::editor {

class EditorSession {
 public:
  static EditorSession& current();

  // The data folder the player's levels live in (its levels/); nothing when the game has none,
  // and then nothing can be saved.
  void set_data_folder(std::optional<std::filesystem::path> folder) { data_ = std::move(folder); }
  const std::optional<std::filesystem::path>& data_folder() const { return data_; }
  std::optional<PlayerLevels> levels() const;

  LevelDraft& draft();
  // A new level to edit, with a fresh history.
  void start_new();
  // Edits `document` (opened from `source`, when it came from a file) under `name`.
  void open(LevelDocument document, std::optional<std::filesystem::path> source, std::string name);
  // Opens a level file; on a file that does not read, the level being edited stays and the one
  // line comes back.
  std::string open_file(const std::filesystem::path& file);

  // The name the level is saved under (what the name field holds).
  std::string name;
  // The file the level came from or was last saved to: saving writes over it and nothing else.
  std::optional<std::filesystem::path> source;
  // The cursor of the keys, on the board's slots.
  int cursorX = 0;
  int cursorZ = 0;
  // The palette as the player left it: the tool in hand, and each tool as it was last placed,
  // picked or turned (a belt keeps the way it faces).
  struct Palette {
    Tool tool = Tool::Ground;
    std::array<TileKind, kToolCount> kinds = first_kinds();
    static std::array<TileKind, kToolCount> first_kinds();
  };
  Palette palette;

  // Back to a session with nothing in it (a new game session in tests).
  void reset();

 private:
  std::unique_ptr<LevelDraft> draft_;
  std::optional<std::filesystem::path> data_;
};

// The name a level file suggests: the file's name, when it is a valid level name.
std::string name_for_file(const std::filesystem::path& file);

}  // namespace game::editor
