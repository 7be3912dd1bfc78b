// The data folder: which setting wins, creating it, refusing what cannot be created, the log file.
#include "TestEnv.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(DataFolder, ResolutionOrder) {
  const struct {
    const char* label;
    std::optional<fs::path> save_dir;
    std::map<std::string, std::string, std::less<>> env;
    std::optional<fs::path> path;
    const char* source;
  } cases[] = {
      {"--save-dir wins",
       fs::path("/tmp/a"),
       {{"ZR_SAVE_DIR", "/tmp/b"}, {"HOME", "/home/u"}},
       fs::path("/tmp/a"),
       "--save-dir"},
      {"then ZR_SAVE_DIR",
       std::nullopt,
       {{"ZR_SAVE_DIR", "/tmp/b"}, {"XDG_DATA_HOME", "/x"}},
       fs::path("/tmp/b"),
       "ZR_SAVE_DIR"},
      {"then XDG_DATA_HOME",
       std::nullopt,
       {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}},
       fs::path("/x/data/zadarevu"),
       "XDG_DATA_HOME"},
      {"then HOME", std::nullopt, {{"HOME", "/home/u"}}, fs::path("/home/u/.local/share/zadarevu"), "HOME"},
      {"relative XDG_DATA_HOME is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
       fs::path("/home/u/.local/share/zadarevu"),
       "HOME"},
      {"empty values are unset",
       fs::path(""),
       {{"ZR_SAVE_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
       fs::path("/h/.local/share/zadarevu"),
       "HOME"},
      {"nothing at all", std::nullopt, {}, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto choice = resolve_data_folder(c.save_dir, fake_env(c.env));
    ASSERT_EQ(choice.has_value(), c.path.has_value());
    if (!choice) continue;
    EXPECT_EQ(choice->path, *c.path);
    EXPECT_EQ(choice->source, c.source);
  }
  // A relative folder is taken from the current one.
  const auto relative = resolve_data_folder(fs::path("saves"), fake_env({}));
  ASSERT_TRUE(relative.has_value());
  EXPECT_EQ(relative->path, fs::current_path() / "saves");
}

class DataFolderFiles : public ::testing::Test {
 protected:
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override { log::set_stderr(true); }
  LogCapture captured;
  zr_test::ScratchFolder scratch;
  fs::path root = scratch.path();
};

TEST_F(DataFolderFiles, MissingFolderIsCreatedForItsOwnerOnly) {
  const fs::path wanted = root / "xdg" / "zadarevu";
  const auto folder = prepare_data_folder(std::nullopt, fake_env({{"XDG_DATA_HOME", (root / "xdg").string()}}));
  ASSERT_EQ(folder, wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_EQ(fs::status(wanted).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(captured.contains(LogLevel::Info, "created the data folder"));

  // A second start finds it and leaves it as it is.
  captured.clear();
  EXPECT_EQ(prepare_data_folder(std::nullopt, fake_env({{"XDG_DATA_HOME", (root / "xdg").string()}})), wanted);
  EXPECT_TRUE(captured.lines().empty());
}

TEST_F(DataFolderFiles, EnvironmentOverrideIsUsed) {
  const fs::path wanted = root / "override";
  EXPECT_EQ(prepare_data_folder(std::nullopt, fake_env({{"ZR_SAVE_DIR", wanted.string()}, {"HOME", "/nonexistent"}})),
            wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
}

TEST_F(DataFolderFiles, FolderThatCannotBeCreatedIsOneErrorLine) {
  std::ofstream(root / "plain-file") << "x";
  const fs::path impossible = root / "plain-file" / "saves";
  EXPECT_FALSE(prepare_data_folder(impossible, fake_env({})).has_value());
  const auto lines = captured.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find("cannot create the data folder \"" + impossible.string() + "\" (from --save-dir)"),
            std::string::npos)
      << lines[0].text;
  EXPECT_NE(lines[0].text.find("the game runs without saving"), std::string::npos);

  captured.clear();
  EXPECT_FALSE(prepare_data_folder(std::nullopt, fake_env({})).has_value());
  EXPECT_TRUE(captured.contains(LogLevel::Error, "no data folder"));
}

TEST_F(DataFolderFiles, LogFileIsWrittenInTheDataFolder) {
  // A log from before, readable by others: the player's alone from now on, whatever the umask.
  std::ofstream(root / kLogFileName) << "an older line\n";
  fs::permissions(root / kLogFileName, fs::perms(0644));
  ASSERT_TRUE(open_log_in(root));
  log::warning("a line for the file");
  std::ifstream in(root / kLogFileName);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[warning] a line for the file"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("an older line"), std::string::npos) << "the log goes on: " << text.str();
  EXPECT_EQ(fs::status(root / kLogFileName).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  log::open_file("/dev/null");  // later tests in this process do not write into a removed folder
}

}  // namespace
