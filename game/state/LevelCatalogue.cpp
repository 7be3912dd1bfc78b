// Making the authoring objects from the level files.
#include "game/state/LevelCatalogue.h"

#include "game/state/LevelFile.h"
#include "game/state/TileEditor.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace game {
namespace {

// The number a file is named by ("007.json" → 7), when its stem is all digits.
std::optional<int> file_number(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  int n = 0;
  const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
  // The parse stops at the first character it cannot use, so `end` must reach the end of the stem:
  // "12b" reads 12 but leaves the b and gives nothing. A number too large for int sets `error`.
  if (stem.empty() || error != std::errc{} || end != stem.data() + stem.size()) return std::nullopt;
  return n;
}

}  // namespace

// The result points into `story` rather than to a copy, so it may be used only while the table and
// that entry live.
const std::vector<dlg>* story_lines(const Level& level, const StoryTable& story) {
  const std::optional<int> index = TileEditor::IndexOf(level.name);
  if (!index) return nullptr;
  const auto lines = story.find(*index);
  return lines == story.end() ? nullptr : &lines->second;
}

platform::GameObject& author_levels(platform::World& world, const std::filesystem::path& folder,
                                    const StoryTable& story, CatalogueAuthoring* report) {
  CatalogueAuthoring counts;
  platform::GameObject& root = world.create("Levels");
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  // A folder that cannot be opened and a failure halfway through the listing both end here, so a
  // partly listed folder authors nothing. The caller still gets the empty root, and a report of
  // zeros.
  if (ec) {
    platform::log::error("level catalogue: cannot list {} ({}); no level is authored", folder.string(), ec.message());
    if (report) *report = counts;
    return root;
  }
  // Directory order is unspecified, so sorting fixes the order in which the objects are created.
  // Paths compare as text: "10.json" comes before "2.json", while "002.json" comes before
  // "010.json".
  std::sort(files.begin(), files.end());
  // Counted before any file is read, so `files` minus `authored` is the number of files skipped.
  counts.files = files.size();

  for (const std::filesystem::path& file : files) {
    LevelFileResult read = read_level_file(file);
    if (!read) {
      platform::log::error("level catalogue: {}; the level is skipped", read.error);
      continue;
    }
    Level& level = *read.level;
    const std::optional<int> index = TileEditor::IndexOf(level.name);
    const std::optional<int> number = file_number(file);
    // The level is still authored after this warning, and the index in its name, not the file's
    // number, picks its story lines.
    if (index && number && *index != *number)
      platform::log::warning("level catalogue: {} holds level {}, whose index is not the file's number", file.string(),
                             platform::log_quoted(level.name, 64));
    // Non-null lines mean that the name carries an index, so `*index` below holds a value.
    if (const std::vector<dlg>* lines = story_lines(level, story)) {
      if (!level.dialogs.empty() && level.dialogs != *lines)
        platform::log::warning(
            "level catalogue: {} has story lines of its own; the story table's lines for "
            "level {} replace them",
            file.string(), *index);
      // This has to come before Author(), which is handed the level with its final lines.
      level.dialogs = *lines;
      ++counts.storied;
    }
    platform::GameObject& editor = world.create(level.name, &root);
    editor.add_component<TileEditor>().Author(level);
    ++counts.authored;
  }
  if (report) *report = counts;
  return root;
}

}  // namespace game
