// The level authoring objects made from the level files: one TileEditor per file of
// content/levels/, named like its level, with the story table's lines applied.
#pragma once

#include "game/state/StoryFile.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {

struct CatalogueAuthoring {
  std::size_t files = 0;     // .json files found
  std::size_t authored = 0;  // TileEditor objects made
  std::size_t storied = 0;   // levels whose lines came from the story table
};

// Creates the object "Levels" and under it one object per readable level file of `folder` (every
// *.json, in name order), named by the level's `name` and carrying a TileEditor filled from it.
// The editors write the catalogue when they start. Where `story` has lines for a level's index,
// they replace the file's (a file with lines of its own gets a warning naming both). A file that
// cannot be read logs its error line and is skipped; so is a missing folder (one error line).
// The story table's lines for a level, by the index its name carries; nullptr when the table has
// none for it (or the name carries no index).
const std::vector<dlg>* story_lines(const Level& level, const StoryTable& story);

platform::GameObject& author_levels(platform::World& world, const std::filesystem::path& folder,
                                    const StoryTable& story, CatalogueAuthoring* report = nullptr);

}  // namespace game
