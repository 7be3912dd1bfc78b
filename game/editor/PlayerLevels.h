// The player's own levels: level files in the data folder's levels/ (drafts in levels/drafts/),
// listed, read with the strict loader, saved from the editor, and the player's best result on each.
//
// A finished level is one the live proof has won: it is saved with a stored solution that wins it
// and reads back with the loader every program uses. A draft is any level at all, kept as it is.
// Import and export are the folder itself: a level file dropped there is one of the player's
// levels, one copied out can be played anywhere with `zadarevu --level-file`.
#pragma once

#include "game/editor/LevelDraft.h"
#include "game/state/Records.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::editor {

inline constexpr std::string_view kLevelsFolderName = "levels";
inline constexpr std::string_view kDraftsFolderName = "drafts";
// The best results, by the level's content hash: a changed board is a new puzzle.
inline constexpr std::string_view kResultsFileName = "my-levels.json";
inline constexpr std::size_t kMaxNameLength = 40;
// Files listed at most from each folder: a folder of thousands is not read whole.
inline constexpr std::size_t kMaxListedFiles = 500;

// Why a name the player typed cannot name a level; nothing when it can. A name is 1 to
// kMaxNameLength letters (a-z, A-Z), digits, spaces, "-" and "_", beginning with a letter or a
// digit and not ending in a space: it becomes the file's name as it is, inside levels/.
std::optional<std::string> name_problem(std::string_view name);

enum class SaveKind { Finished, Draft };

struct PlayerLevel {
  std::string name;  // the file's name without ".json"
  std::filesystem::path file;
  bool draft = false;
  std::optional<LevelDocument> document;  // nothing when the file was refused
  std::string error;                      // then the loader's one line
  int optimum = -1;                       // the fewest moves of a win; -1 when there is none or unknown
  std::optional<int> bestMoves;           // the player's best win on it
  int stars = 0;
};

struct SaveOutcome {
  std::filesystem::path file;  // where the level went (empty when it was not saved)
  std::string error;           // why it was not saved, one line
  bool ok() const { return error.empty(); }
};

struct LevelResult {
  int bestMoves = 0;
  int stars = 0;
  bool operator==(const LevelResult&) const = default;
};

// A level file opened for editing: read strictly as a record, so a level that breaks a rule of
// playable levels opens all the same (the live proof then says which); a file that does not read
// at all gives its one line.
struct OpenedLevel {
  std::optional<LevelDocument> document;
  std::string error;
};
OpenedLevel open_level_file(const std::filesystem::path& file);

class PlayerLevels {
 public:
  // The levels of the data folder `dataFolder` (its levels/ is made when a level is first saved).
  explicit PlayerLevels(std::filesystem::path dataFolder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file_for(std::string_view name, SaveKind kind) const;
  // The first of "level 1", "level 2" ... that names no level yet, finished or draft: what a level
  // saved with an empty name field goes under (a player without a keyboard cannot type one).
  std::string free_name() const;

  // Every level file of the folder: the finished ones by name, then the drafts by name, each read
  // with the strict loader (a draft need not keep the playable-level rules); a refused file is
  // listed with its one line. Finished levels carry their optimum, each level the best result.
  std::vector<PlayerLevel> list() const;

  // Saves `document` as `name`. A finished level is proved first and refused unless it can be won;
  // it keeps its stored solution when that still wins, and gets a shortest win otherwise. A name
  // that is not valid, or a file of that name other than `replacing` (the file the level was opened
  // from), is refused: nothing saved is written over. The level's name becomes "<scene>-<name>".
  SaveOutcome save(const LevelDocument& document, std::string_view name, SaveKind kind,
                   const std::optional<std::filesystem::path>& replacing = std::nullopt) const;

  // The player's best result on a level, and a win to keep (the fewer moves, the more stars).
  // A results file that cannot be read is set aside (my-levels.json.bad) with one error line, so
  // nothing of it is lost; the results start again.
  std::optional<LevelResult> result(const Level& level) const;
  bool record_win(const Level& level, int moves, int stars, std::string& error) const;

 private:
  std::map<std::string, LevelResult> read_results() const;

  std::filesystem::path data_;
  std::filesystem::path folder_;
};

}  // namespace game::editor
