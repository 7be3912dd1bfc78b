// The game's text tables and story table as the texts tests read them.
#pragma once

#include "game/state/StoryFile.h"
#include "platform/text/Localization.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace game::test {

// Gives the texts tests the language names to go through and the story table, read from the
// content folder of the source tree.
inline constexpr std::array<std::string_view, 11> kLanguages{"English", "Spanish", "Portuguese", "Russian",
                                                             "French",  "German",  "Italian",    "Japanese",
                                                             "Korean",  "Chinese", "Arabic"};

inline std::filesystem::path content_folder() {
  return std::filesystem::path(ZR_SOURCE_DIR) / "content";
}

// A story file that fails to read gives an empty table, so a loop over it would check nothing.
inline StoryTable game_story() {
  StoryFileResult story = read_story_file(content_folder() / "story" / "dialogs.json");
  return story ? *story.story : StoryTable{};
}

}  // namespace game::test
