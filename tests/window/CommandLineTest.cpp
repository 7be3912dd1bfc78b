// The game's command line.
#include "app/window/GameCommandLine.h"
#include "game/state/LevelFile.h"
#include "game/state/ReplayFile.h"
#include "platform/device/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Both paths start from ZR_SOURCE_DIR, a string literal the build supplies, so the tests find
// their files whatever the working directory is.
const std::filesystem::path kContent = std::filesystem::path(ZR_SOURCE_DIR) / "content";
const std::filesystem::path kDemo = std::filesystem::path(ZR_SOURCE_DIR) / "tests/fixtures/levels/window";

// zadarevu ARGS... over the source tree's content.
game::window::CommandLine parse_game_args(std::vector<const char*> args) {
  // The parser takes its arguments in the form main() gets them, so the program name fills slot 0
  // and is counted in argc. No null pointer follows the last argument, so argc alone marks the
  // end. The vector is a copy, but its pointers still belong to the caller and must stay valid
  // through the call.
  args.insert(args.begin(), "zadarevu");
  return game::window::parse_command_line(static_cast<int>(args.size()), args.data(), kContent, kDemo);
}

// One refused command line without the program name, which parse_game_args adds. The pointers are
// borrowed, so a string built at run time must outlive the table.
struct BadArgs {
  std::vector<const char*> args;
  const char* says;  // part of the one error line
};

// Each command line is refused with status 2 and one error line that holds its `says`.
void expect_refused(const std::vector<BadArgs>& bad) {
  for (const BadArgs& b : bad) {
    // A new capture for each entry, so the count of lines below starts from nothing and an earlier
    // refusal cannot make up for a silent one.
    platform::LogCapture captured;
    EXPECT_EQ(parse_game_args(b.args).exit_code, game::window::kBadArgument) << b.says;
    // An assertion that stops here, because the next check indexes the first line. It leaves only
    // this helper: the entries after it go unchecked, while the calling test carries on.
    ASSERT_EQ(captured.lines().size(), 1u) << b.says;
    EXPECT_NE(captured.lines()[0].text.find(b.says), std::string::npos) << captured.lines()[0].text;
  }
}

TEST(CommandLineTest, SizesAreWholeNumbersInRange) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  // 64 is accepted and 63 is not, which pins the lower bound of a side. The whole text has to
  // match: a missing side, a letter among the digits, a trailing space or a sign refuses it
  // instead of being skipped.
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
  // Comparing the optionals covers both directions: a size where none is expected fails, and so
  // does a missing or different one.
  for (const Case& c : cases) EXPECT_EQ(game::window::parse_size(c.text), c.size) << c.text;
}

TEST(CommandLineTest, ScriptedRunsAndDefaults) {
  platform::log::set_stderr(false);
  platform::LogCapture captured;
  // A folder that does not exist plays the part of content without a catalogue, which makes the
  // parser turn to the demo folder.
  const std::filesystem::path none = "/nonexistent-zr-content";
  const std::filesystem::path demo = std::filesystem::path(ZR_SOURCE_DIR) / "tests/fixtures/levels/window";
  {
    const char* argv[] = {"zadarevu",     "--level-file", "a.json", "--moves", "U R",
                          "--screenshot", "out.png",      "--size", "1280x720"};
    // The count is written by hand: the program name and four options with a value each, 1 + 4 × 2
    // = 9. It has to change with the array.
    auto line = game::window::parse_command_line(9, argv, none, demo);
    ASSERT_FALSE(line.exit_code);
    // The named file takes the place of the demo folder's levels rather than joining them. The
    // test creates no a.json, so parsing succeeds without needing to read it.
    ASSERT_EQ(line.game.levels.size(), 1u);
    EXPECT_EQ(line.game.moves, "U R");
    EXPECT_EQ(line.game.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(line.game.window.width, 1280);
    EXPECT_EQ(line.game.window.height, 720);
  }
  {
    const char* argv[] = {"zadarevu"};
    auto line = game::window::parse_command_line(1, argv, none, demo);
    // This number follows the level files in the window fixture folder; adding or removing one
    // there changes it.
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
    // The catalogue is the same as in the check above, so it is --moves that turns the whole game
    // off: a scripted run plays single levels.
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
  // Standard output is held back from here until GetCapturedStdout, so the two calls have to stay
  // paired around the parse. Neither folder passed to it exists, which shows that --version needs
  // no levels.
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
    // --scene and --shot-after are accepted here because --screenshot comes with them; without it
    // this line would be refused like the last cases of the table below.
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
    // With no options given, language and first scene stay unset, leaving the choice to the game,
    // while the shot time has a default value of its own.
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
  // The texts are only the part of the message that matters. Language names are case-sensitive,
  // and 1e9 comes back as 1000000000 because the message prints the parsed number, not the typed
  // text. Level1 and the bad times also lack a --screenshot, yet the one line is about their
  // value, so values are checked before combinations.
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
  const auto fresh = parse_game_args({"--edit"});
  ASSERT_FALSE(fresh.exit_code);
  EXPECT_TRUE(fresh.game.full_game);
  EXPECT_EQ(fresh.game.edit, std::filesystem::path()) << "a new level";
  // The argument lists hold only c_str() pointers into these strings, so the strings are kept as
  // locals that outlive every parse.
  const std::string level = (kContent / "levels" / "005.json").string();
  const auto opened = parse_game_args({"--edit", level.c_str()});
  ASSERT_FALSE(opened.exit_code);
  EXPECT_EQ(opened.game.edit, std::filesystem::path(level));
  const std::string broken = (std::filesystem::path(ZR_SOURCE_DIR) / "README.md").string();
  // In the last case --edit is followed by another option, which must not be taken for its level
  // file: the refusal is about the combination, not about a file named --scene that does not read.
  // The case before it names the same level twice and is still refused.
  expect_refused({
      {{"--edit", broken.c_str()}, "README.md: "},
      {{"--edit", "/nonexistent-zr/level.json"}, "level.json"},
      {{"--edit", level.c_str(), "--level-file", level.c_str()}, "takes no --level-file"},
      {{"--edit", "--scene", "Intro", "--screenshot", "x.png"}, "exclude each other"},
  });
  platform::log::set_stderr(true);
}

}  // namespace

namespace {

// --replay plays a replay back on the level its hash names (found in content/levels, or the one
// --level-file), with the replay's seed; --save-replay writes a --moves run. A replay that does not
// read, names another level or comes with what it holds itself is one line and status 2.
TEST(CommandLineTest, ReplaysArePlayedOnTheLevelTheyNameAndWrittenFromScriptedRuns) {
  platform::log::set_stderr(false);
  const auto parse = parse_game_args;
  const zr_test::ScratchFolder folder;
  const std::string level = (kContent / "levels" / "008.json").string();
  const std::string other = (kContent / "levels" / "011.json").string();
  const game::LevelFileResult read = game::read_level_file(level);
  // The next line dereferences the level, so the test has to stop here if the file did not read.
  ASSERT_TRUE(read) << read.error;
  // The seed 77 is given nowhere on the command lines below, so finding it in the parsed options
  // shows that it came from the replay file.
  game::Replay replay = game::level_replay(*read.level, 77u);
  // A swipe and an undo, so the trip through the file also covers a step that has no direction.
  replay.moves = {{game::ReplayStep::Swipe, game::MoveDir::Down, 0}, {game::ReplayStep::Undo, game::MoveDir::None, 40}};
  const std::string file = (folder.path() / "mine.zrr").string();
  std::string error;
  ASSERT_TRUE(game::write_replay_file(file, replay, error)) << error;

  const auto found = parse({"--replay", file.c_str(), "--replay-speed", "4"});
  ASSERT_FALSE(found.exit_code);
  // Paths compare by their text, so the parser has to build the same spelling as kContent /
  // "levels" / "008.json", not merely reach the same file.
  EXPECT_EQ(found.game.levels, std::vector<std::filesystem::path>{level}) << "the catalogue file with its hash";
  EXPECT_FALSE(found.game.full_game);
  ASSERT_TRUE(found.game.replay);
  EXPECT_EQ(*found.game.replay, replay);
  EXPECT_EQ(found.game.seed, 77u);
  EXPECT_EQ(found.game.replay_speed, 4.0f);
  const auto given = parse({"--replay", file.c_str(), "--level-file", level.c_str(), "--screenshot", "end.png"});
  ASSERT_FALSE(given.exit_code);
  EXPECT_EQ(given.game.levels, std::vector<std::filesystem::path>{level});
  EXPECT_EQ(given.game.replay_speed, 1.0f);
  // Accepted because --moves supplies the run to be written; the last refused case below leaves it
  // out.
  const auto saving = parse({"--level-file", level.c_str(), "--moves", "D D D U", "--save-replay", "run.zrr"});
  ASSERT_FALSE(saving.exit_code);
  EXPECT_EQ(saving.game.save_replay, std::filesystem::path("run.zrr"));

  const std::string truncated = (folder.path() / "truncated.zrr").string();
  // Sixty characters are fewer than the 64 of a level hash alone, so the cut falls inside the
  // JSON. The temporary stream closes at the end of the statement, which puts the text on disk
  // before the parser reads it.
  std::ofstream(truncated) << game::replay_to_json(replay).substr(0, 60);
  game::Replay foreign = replay;
  // The hash keeps its length but belongs to no level, and the file is written by the normal
  // writer. It therefore reads well, and the refusal comes from the search for its level.
  foreign.levelHash = std::string(64, 'a');
  const std::string foreign_file = (folder.path() / "foreign.zrr").string();
  ASSERT_TRUE(game::write_replay_file(foreign_file, foreign, error)) << error;
  // Each entry breaks one rule while the rest of its line holds. The same level given twice still
  // counts as two, a pace of 3 lies between the allowed 2 and 4, and the pace of 2 without a
  // replay is itself valid, so only the missing --replay refuses it.
  expect_refused({
      {{"--replay", "/nonexistent-zr/run.zrr"}, "run.zrr"},
      {{"--replay", truncated.c_str()}, "truncated.zrr: "},
      {{"--replay", foreign_file.c_str()}, "no level file in "},
      {{"--replay", file.c_str(), "--level-file", other.c_str()}, "the levels differ"},
      {{"--replay", file.c_str(), "--level-file", level.c_str(), "--level-file", level.c_str()}, "one level"},
      {{"--replay", file.c_str(), "--moves", "D"}, "holds its moves and seed"},
      {{"--replay", file.c_str(), "--seed", "3"}, "holds its moves and seed"},
      {{"--replay", file.c_str(), "--replay-speed", "3"}, "--replay-speed 3 is not a pace of 1, 2 or 4"},
      {{"--replay-speed", "2"}, "give --replay too"},
      {{"--level-file", level.c_str(), "--save-replay", "run.zrr"}, "give --moves too"},
  });
  platform::log::set_stderr(true);
}

}  // namespace
