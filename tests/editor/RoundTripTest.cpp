// Every catalogue level opened in the editor and saved again as one of the player's levels is the
// same file, byte for byte: nothing the editor does not touch is lost or moved.
#include "game/editor/PlayerLevels.h"

#include "platform/device/FileRead.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::editor {
namespace {

namespace fs = std::filesystem;

TEST(RoundTrip, EveryCatalogueLevelSavedFromTheEditorIsTheSameFile) {
  const fs::path catalogue = fs::path(ZR_SOURCE_DIR) / "content" / "levels";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(catalogue))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  zr_test::ScratchFolder data;
  const PlayerLevels levels(data.path());
  for (const fs::path& file : files) {
    const OpenedLevel opened = open_level_file(file);
    ASSERT_TRUE(opened.document) << opened.error;
    const LevelDraft draft(*opened.document);
    // The player's name of a catalogue level is its index, so its level name stays "LevelN-index".
    const std::string& name = draft.level().name;
    const std::string title = name.substr(name.find('-') + 1);
    const SaveOutcome saved = levels.save(draft.document(), title, SaveKind::Finished);
    ASSERT_TRUE(saved.ok()) << file << ": " << saved.error;
    EXPECT_EQ(platform::read_regular_file(saved.file, 1 << 20).bytes, platform::read_regular_file(file, 1 << 20).bytes)
        << file;
  }
}

}  // namespace
}  // namespace game::editor
