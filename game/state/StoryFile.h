// The story table (content/story/dialogs.json): the story lines of the levels that have them,
// keyed by catalogue index, kept apart from the level files and applied when levels are authored.
#pragma once

#include "game/state/Records.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Catalogue index → the level's story lines, in order.
using StoryTable = std::map<int, std::vector<dlg>>;

// Largest story file accepted.
inline constexpr std::size_t kMaxStoryFileBytes = std::size_t{1} << 20;

struct StoryFileResult {
  std::optional<StoryTable> story;
  std::string error;  // "FILE: WHERE: reason", as for level files

  explicit operator bool() const { return story.has_value(); }
};

// One JSON object whose keys are catalogue indices in decimal ("0", "12") and whose values are
// lists of lines with the fields of dlg, enumerations by name, exactly as a level file's
// `dialogs`: {"3": [{"character": "Dare", "dialogType": "Medium", "dialogCounter": "Step",
// "counter": 2, "text": "story.03.1"}]}. A key that is not an index, an unknown field, a wrong
// type or an unknown name is an error; so is a line without a text, which would show an empty bubble.
StoryFileResult read_story_file(const std::filesystem::path& file);
StoryFileResult parse_story_json(std::string_view text, std::string_view source);

}  // namespace game
