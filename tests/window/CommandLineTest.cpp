// The game's command line.
#include "app/window/GameCommandLine.h"
#include "platform/device/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, SizesAreWholeNumbersInRange) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"1280x720", std::make_pair(1280, 720)},
      {"64x64", std::make_pair(64, 64)},
      {"63x64", std::nullopt},
      {"1280", std::nullopt},
      {"1280x", std::nullopt},
      {"x720", std::nullopt},
      {"12a0x720", std::nullopt},
      {"1280x720 ", std::nullopt},
      {"-5x720", std::nullopt},
      {"99999x720", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(game::window::parse_size(c.text), c.size) << c.text;
}

TEST(CommandLineTest, ScriptedRunsAndDefaults) {
  platform::log::set_stderr(false);
  platform::LogCapture captured;
  const std::filesystem::path none = "/nonexistent-zr-content";
  const std::filesystem::path demo = std::filesystem::path(ZR_SOURCE_DIR) / "tests/fixtures/levels/window";
  {
    const char* argv[] = {"zadarevu",     "--level-file", "a.json", "--moves", "U R",
                          "--screenshot", "out.png",      "--size", "1280x720"};
    auto line = game::window::parse_command_line(9, argv, none, demo);
    ASSERT_FALSE(line.exit_code);
    ASSERT_EQ(line.game.levels.size(), 1u);
    EXPECT_EQ(line.game.moves, "U R");
    EXPECT_EQ(line.game.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(line.game.window.width, 1280);
    EXPECT_EQ(line.game.window.height, 720);
  }
  {
    const char* argv[] = {"zadarevu"};
    auto line = game::window::parse_command_line(1, argv, none, demo);
    EXPECT_EQ(line.game.levels.size(), 3u) << "the bundled levels when content has none";
    EXPECT_FALSE(line.game.full_game) << "no catalogue, no whole game";
    EXPECT_FALSE(line.game.moves);
    EXPECT_EQ(line.game.window.width, platform::WindowOptions::kDefaultWidth);
  }
  {
    const char* argv[] = {"zadarevu", "--save-dir", "/tmp/zr-save"};
    auto line = game::window::parse_command_line(3, argv, std::filesystem::path(ZR_SOURCE_DIR) / "content", demo);
    EXPECT_TRUE(line.game.full_game) << "the catalogue of content/levels is played as the whole game";
    EXPECT_EQ(line.game.save_dir, std::filesystem::path("/tmp/zr-save"));
    const char* scripted[] = {"zadarevu", "--moves", "R"};
    EXPECT_FALSE(game::window::parse_command_line(3, scripted, ZR_SOURCE_DIR "/content", demo).game.full_game);
  }
  {
    const char* argv[] = {"zadarevu", "--size", "big"};
    auto line = game::window::parse_command_line(3, argv, none, demo);
    EXPECT_EQ(line.exit_code, 2);
    EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "--size \"big\""));
  }
  platform::log::set_stderr(true);
}

TEST(CommandLineTest, VersionPrintsTheGameVersionAndStops) {
  const char* argv[] = {"zadarevu", "--version"};
  testing::internal::CaptureStdout();
  const auto line = game::window::parse_command_line(2, argv, "/nonexistent-zr-content", "/nonexistent-zr-demo");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(line.exit_code, 0);
  EXPECT_EQ(printed, std::string("zadarevu ") + ZR_VERSION + "\n");
}

TEST(CommandLineTest, LanguageSceneAndShotTimeOfTheWholeGame) {
  platform::log::set_stderr(false);
  const std::filesystem::path content = std::filesystem::path(ZR_SOURCE_DIR) / "content";
  const std::filesystem::path demo = std::filesystem::path(ZR_SOURCE_DIR) / "tests/fixtures/levels/window";
  {
    const char* argv[] = {"zadarevu",     "--language", "Japanese",     "--scene",  "IntroVideo",
                          "--shot-after", "12.5",       "--screenshot", "video.png"};
    auto line = game::window::parse_command_line(9, argv, content, demo);
    ASSERT_FALSE(line.exit_code);
    EXPECT_EQ(line.game.language, "Japanese");
    EXPECT_EQ(line.game.first_scene, "IntroVideo");
    EXPECT_DOUBLE_EQ(line.game.shot_seconds, 12.5);
    EXPECT_TRUE(line.game.full_game);
  }
  {
    const char* argv[] = {"zadarevu"};
    auto line = game::window::parse_command_line(1, argv, content, demo);
    EXPECT_FALSE(line.game.language) << "the device's language";
    EXPECT_FALSE(line.game.first_scene) << "the intro";
    EXPECT_DOUBLE_EQ(line.game.shot_seconds, game::window::GameOptions::kDefaultShotSeconds);
  }
  struct Bad {
    std::vector<const char*> args;
    const char* says;
  };
  const Bad bad[] = {
      {{"--language", "Klingon"}, "--language \"Klingon\" is not one of the game's languages (English, "},
      {{"--language", "japanese"}, "--language \"japanese\""},
      {{"--scene", "Level1"}, "--scene \"Level1\" is not a scene the game can start in (Intro, IntroVideo)"},
      {{"--shot-after", "0"}, "--shot-after 0 is not"},
      {{"--shot-after", "-3"}, "--shot-after -3 is not"},
      {{"--shot-after", "1e9"}, "--shot-after 1000000000 is not"},
      {{"--scene", "Intro", "--moves", "R"}, "--scene and --shot-after are for a --screenshot of the whole game"},
      {{"--scene", "IntroVideo"}, "--scene and --shot-after are for a --screenshot of the whole game"},
      {{"--shot-after", "3"}, "--scene and --shot-after are for a --screenshot of the whole game"},
  };
  for (const Bad& b : bad) {
    platform::LogCapture captured;
    std::vector<const char*> argv{"zadarevu"};
    argv.insert(argv.end(), b.args.begin(), b.args.end());
    auto line = game::window::parse_command_line(static_cast<int>(argv.size()), argv.data(), content, demo);
    EXPECT_EQ(line.exit_code, 2) << b.says;
    EXPECT_TRUE(captured.contains(platform::LogLevel::Error, b.says)) << b.says;
    EXPECT_EQ(captured.lines().size(), 1u) << "one clear line: " << b.says;
  }
  platform::log::set_stderr(true);
}

}  // namespace

namespace {

// --edit starts the whole game in the editor, on a new level or a level file read before any window
// opens; a file that does not read, or a playlist beside it, is one line and status 2.
TEST(CommandLineTest, EditStartsTheWholeGameInTheEditor) {
  platform::log::set_stderr(false);
  const std::filesystem::path content = std::filesystem::path(ZR_SOURCE_DIR) / "content";
  const std::filesystem::path demo = std::filesystem::path(ZR_SOURCE_DIR) / "tests/fixtures/levels/window";
  const auto parse = [&](std::vector<const char*> args) {
    args.insert(args.begin(), "zadarevu");
    return game::window::parse_command_line(static_cast<int>(args.size()), args.data(), content, demo);
  };
  const auto fresh = parse({"--edit"});
  ASSERT_FALSE(fresh.exit_code);
  EXPECT_TRUE(fresh.game.full_game);
  EXPECT_EQ(fresh.game.edit, std::filesystem::path()) << "a new level";
  const std::string level = (content / "levels" / "005.json").string();
  const auto opened = parse({"--edit", level.c_str()});
  ASSERT_FALSE(opened.exit_code);
  EXPECT_EQ(opened.game.edit, std::filesystem::path(level));
  const std::string broken = (std::filesystem::path(ZR_SOURCE_DIR) / "README.md").string();
  const struct {
    std::vector<const char*> args;
    const char* says;
  } bad[] = {
      {{"--edit", broken.c_str()}, "README.md: "},
      {{"--edit", "/nonexistent-zr/level.json"}, "level.json"},
      {{"--edit", level.c_str(), "--level-file", level.c_str()}, "takes no --level-file"},
      {{"--edit", "--scene", "Intro", "--screenshot", "x.png"}, "exclude each other"},
  };
  for (const auto& b : bad) {
    platform::LogCapture captured;
    EXPECT_EQ(parse(b.args).exit_code, game::window::kBadArgument) << b.says;
    ASSERT_EQ(captured.lines().size(), 1u) << b.says;
    EXPECT_NE(captured.lines()[0].text.find(b.says), std::string::npos) << captured.lines()[0].text;
  }
  platform::log::set_stderr(true);
}

}  // namespace
