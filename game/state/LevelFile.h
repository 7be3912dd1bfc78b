// Level files (content/levels/NNN.json): reading them into a Level record and writing one back.
#pragma once

#include "game/state/Records.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Largest level file accepted; a real board is a few kilobytes.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{1} << 20;
// Deepest nesting accepted (a level needs 4: level, list, tile, position).
inline constexpr int kMaxLevelJsonDepth = 16;
// Most keys accepted in one object (the level record has 12 fields).
inline constexpr std::size_t kMaxLevelJsonKeys = 64;

// The outcome of reading a level: the level, or one error line "FILE: WHERE: reason", WHERE being
// the JSON pointer of the faulty value, or the line and column of malformed text
// (`levels/003.json: /tiles/2/type: unknown TileType name "Slott"`).
struct LevelFileResult {
  std::optional<Level> level;
  std::string error;
  // The optional "hintPickups": tile positions [x, y, z] over which a hint pick-up floats. Authoring
  // data of the level scene, not part of the Level record (the save does not carry it).
  std::vector<platform::Vec3> hintPickups;
  // The optional "tutorial" (default false): the level teaches the first moves, so it starts in
  // hint mode wherever it is played. Authoring data as well; the catalogue's own first two levels
  // start in hint mode by their place.
  bool tutorial = false;

  explicit operator bool() const { return level.has_value(); }
};

// What a level file carries beside the Level record: the authoring data of the level scene that
// LevelFileResult reads ("hintPickups", "tutorial"), so a rewritten file keeps it.
struct LevelAuthoring {
  std::vector<platform::Vec3> hintPickups;
  bool tutorial = false;
};

// What a level file must be to be accepted.
enum class LevelFileRules {
  Playable,  // it reads, and keeps the playable-level rules (LevelValidator.h): every program that
             // plays or checks levels reads them so
  Record,    // it reads; what the record holds is not checked (file round trips, picture boards,
             // tests of how the board copes with odd levels)
};

// Reads a level file. The file holds one object with the field names of Level; tiles carry the
// field names of tls; enumerations are spelled by name; positions are [x, y, z] and fogDistance
// [x, y]; hints is a list of MoveDir names; dialogs a list of objects with the fields of dlg.
// Omitted fields keep the record defaults, except that `tiles` and each tile's `type` are required.
// `targetMoves` is the number of hint steps; a file may state it only if it agrees.
// An unknown or repeated key, a wrong type or an unknown name is an error; nothing is guessed.
// With LevelFileRules::Playable a level that breaks the playable-level rules (level_problem) is
// refused too, with the level tool's own line.
LevelFileResult read_level_file(const std::filesystem::path& file, LevelFileRules rules = LevelFileRules::Playable);

// The same for text already in memory; `source` names it in error lines.
LevelFileResult parse_level_json(std::string_view text, std::string_view source,
                                 LevelFileRules rules = LevelFileRules::Playable);

// The level as a level file's text (one tile or line of dialog per line), or empty with `error`
// set when the file could not read back as the same level: a number that is not finite, a text
// that is not UTF-8, a value outside its enumeration, a solution step without a direction, or a
// targetMoves other than the number of hint steps.
std::optional<std::string> level_to_json(const Level& level, std::string* error = nullptr);
// The same with the authoring data: "tutorial" when set, "hintPickups" when there are any.
std::optional<std::string> level_to_json(const Level& level, const LevelAuthoring& authoring,
                                         std::string* error = nullptr);

// Writes the level file through a temporary file and a rename, so a failed write leaves any old
// file whole. Returns false with one error line in `error`.
bool write_level_file(const std::filesystem::path& file, const Level& level, std::string& error);
bool write_level_file(const std::filesystem::path& file, const Level& level, const LevelAuthoring& authoring,
                      std::string& error);

}  // namespace game
