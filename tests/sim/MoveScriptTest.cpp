// The simulator's move script and command line: good spellings, and one clear line for bad ones.
#include "app/sim/MoveScript.h"
#include "app/sim/SimOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game::sim;
using game::MoveDir;

namespace {

// The script mixes spaces, a tab and a line break, and has blanks at both ends, so any run of
// white space must separate tokens without making empty ones.
TEST(MoveScriptTest, ShortAndLongSpellingsReadAlike) {
  const MoveScript script = parse_moves("  U Up\tD Down\nL Left R Right Z undo reset wait:1.5 wait:0 ");
  ASSERT_TRUE(script.ok()) << script.error;
  // Eight swipes, two undos, one reset and two waits make 13. The size is asserted because the
  // lines below index up to 12.
  ASSERT_EQ(script.tokens.size(), 13u);
  const MoveDir dirs[] = {MoveDir::Up,   MoveDir::Up,   MoveDir::Down,  MoveDir::Down,
                          MoveDir::Left, MoveDir::Left, MoveDir::Right, MoveDir::Right};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(script.tokens[i].kind, TokenKind::Swipe);
    EXPECT_EQ(script.tokens[i].dir, dirs[i]);
  }
  EXPECT_EQ(script.tokens[8].kind, TokenKind::Undo);
  EXPECT_EQ(script.tokens[9].kind, TokenKind::Undo);
  EXPECT_EQ(script.tokens[10].kind, TokenKind::Reset);
  EXPECT_EQ(script.tokens[11].kind, TokenKind::Wait);
  EXPECT_DOUBLE_EQ(script.tokens[11].seconds, 1.5);
  // A token keeps the text it was written as, next to the parsed value.
  EXPECT_EQ(script.tokens[11].text, "wait:1.5");
  EXPECT_DOUBLE_EQ(script.tokens[12].seconds, 0.0);
  // An empty script is a valid one with no moves, not an error; blanks alone also give no tokens.
  EXPECT_TRUE(parse_moves("").ok());
  EXPECT_TRUE(parse_moves("   ").tokens.empty());
}

TEST(MoveScriptTest, BadTokensAreNamedWithTheirPlace) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Spellings are matched by case, so "u" and "UNDO" are unknown although "U" and "undo" are good.
  // A comma does not separate: "U R,D" is two tokens, the second being "R,D". A wait must be a
  // finite number from 0 to 600 with nothing after it, so "1s" is refused whole instead of being
  // read as 1. A control character comes back written out as \x1b, so it can't act on the terminal
  // that shows the message.
  const Case cases[] = {
      {"U X", "token 2 \"X\": unknown move"},
      {"u", "token 1 \"u\": unknown move"},
      {"UNDO", "token 1 \"UNDO\": unknown move"},
      {"U R,D", "token 2 \"R,D\": unknown move"},
      {"wait:", "token 1 \"wait:\": wait needs seconds"},
      {"wait:abc", "\"abc\" is not a number of seconds"},
      {"wait:1s", "\"1s\" is not a number of seconds"},
      {"wait:-1", "a wait of -1 s is outside 0 to 600 s"},
      {"wait:nan", "is not a number of seconds"},
      {"wait:inf", "is not a number of seconds"},
      {"wait:1e9", "outside 0 to 600 s"},
      {"U \x1b[2J", "token 2 \"\\x1b[2J\": unknown move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const MoveScript script = parse_moves(c.script);
    EXPECT_FALSE(script.ok());
    // The expected text is searched for inside the message, so a case may give just the part that
    // matters to it.
    EXPECT_NE(script.error.find(c.error), std::string::npos) << script.error;
    EXPECT_EQ(script.error.find('\n'), std::string::npos);
    // A bad token drops the good ones before it as well: "U X" leaves no U behind, so a caller
    // can't play half a script.
    EXPECT_TRUE(script.tokens.empty());
  }
}

TEST(MoveScriptTest, AnEndlessScriptIsRefused) {
  std::string text;
  // The loop runs from 0 up to and including kMaxTokens, which writes one token more than the
  // limit.
  for (std::size_t i = 0; i <= kMaxTokens; ++i) text += "U ";
  EXPECT_NE(parse_moves(text).error.find("more than"), std::string::npos);
}

// A scene token carries an action and, for plain moves, the same move token the board script uses.
// Waits and undos are therefore read through .move, while clicks fill button and focus tokens fill
// the focus flag.
TEST(MoveScriptTest, SceneScriptsAddInterfaceTokens) {
  const SceneScript script = parse_scene_moves("R click:pause back focus:off focus:on wait:0.5 Z click:next");
  ASSERT_TRUE(script.ok()) << script.error;
  ASSERT_EQ(script.tokens.size(), 8u);
  EXPECT_EQ(script.tokens[0].action, SceneAction::Move);
  EXPECT_EQ(script.tokens[0].move.dir, MoveDir::Right);
  EXPECT_EQ(script.tokens[1].action, SceneAction::Click);
  EXPECT_EQ(script.tokens[1].button, "pause");
  EXPECT_EQ(script.tokens[2].action, SceneAction::Back);
  EXPECT_EQ(script.tokens[3].action, SceneAction::Focus);
  // "focus:off" and "focus:on" share one action and differ in the flag alone.
  EXPECT_FALSE(script.tokens[3].focus);
  EXPECT_TRUE(script.tokens[4].focus);
  EXPECT_DOUBLE_EQ(script.tokens[5].move.seconds, 0.5);
  EXPECT_EQ(script.tokens[6].move.kind, TokenKind::Undo);
  EXPECT_EQ(script.tokens[7].text, "click:next");

  EXPECT_FALSE(parse_moves("click:pause").ok()) << "interface tokens belong to the scene mode";
  const SceneScript bad = parse_scene_moves("R click:Pause");
  // Button names are matched by case too, so "Pause" is refused where "pause" was taken above. The
  // message counts from 1 and quotes both the token and the name.
  EXPECT_NE(bad.error.find("token 2 \"click:Pause\": no button is named \"Pause\""), std::string::npos) << bad.error;
  EXPECT_TRUE(bad.tokens.empty());
  // An error inside a plain move is still given its place in the scene script: "wait:x" is token 2
  // here.
  EXPECT_NE(parse_scene_moves("U wait:x").error.find("token 2 \"wait:x\": \"x\" is not a number"), std::string::npos);
}

TEST(MoveScriptTest, KeysAndGamepadButtonsGoByTheirNames) {
  struct Case {
    const char* token;
    SceneAction action;
    std::vector<std::string> keys;
    const char* button;
  };
  // An underscore stands for a space in a key's name, and a plus joins keys held together:
  // "Left_Shift+Tab" is two keys. In "Keypad_+" the plus ends the token with no key after it, so
  // it belongs to the name and the result is the one key "Keypad +". Pad tokens leave keys empty
  // and put their name in button.
  const Case cases[] = {
      {"key:Tab", SceneAction::Key, {"Tab"}, ""},
      {"key:Return", SceneAction::Key, {"Return"}, ""},
      {"key:Keypad_Enter", SceneAction::Key, {"Keypad Enter"}, ""},
      {"key:Left_Shift+Tab", SceneAction::Key, {"Left Shift", "Tab"}, ""},
      {"key:Keypad_+", SceneAction::Key, {"Keypad +"}, ""},
      {"pad:a", SceneAction::Pad, {}, "a"},
      {"pad:dpleft", SceneAction::Pad, {}, "dpleft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const SceneScript script = parse_scene_moves(c.token);
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.tokens[0].action, c.action);
    EXPECT_EQ(script.tokens[0].keys, c.keys);
    EXPECT_EQ(script.tokens[0].button, c.button);
  }
  // A key's name must match whole: "Tabb" is not taken as Tab with a letter left over.
  EXPECT_NE(parse_scene_moves("R key:Tabb").error.find("token 2 \"key:Tabb\": no key is named \"Tabb\""),
            std::string::npos);
  EXPECT_NE(parse_scene_moves("pad:z").error.find("token 1 \"pad:z\": no gamepad button is named \"z\""),
            std::string::npos);
  EXPECT_FALSE(parse_moves("key:Tab").ok()) << "interface tokens belong to the scene mode";
}

TEST(MoveScriptTest, TheClosingScenesButtonsAreClicksAndGameScriptsWaitForScenesByName) {
  const SceneScript closing = parse_scene_moves("click:back click:watchStory");
  ASSERT_TRUE(closing.ok()) << closing.error;
  EXPECT_EQ(closing.tokens[0].button, "back");
  EXPECT_EQ(closing.tokens[1].button, "watchStory");

  // The game parser takes the scene waits and "tap" that a script running across scenes needs. The
  // scene's name is kept in a field of its own, apart from button.
  const SceneScript game =
      parse_game_moves("wait-scene:Intro tap wait-scene:IntroVideo wait-scene:Level2 wait-scene:Final");
  ASSERT_TRUE(game.ok()) << game.error;
  ASSERT_EQ(game.tokens.size(), 5u);
  EXPECT_EQ(game.tokens[0].action, SceneAction::WaitScene);
  EXPECT_EQ(game.tokens[0].scene, "Intro");
  EXPECT_EQ(game.tokens[1].action, SceneAction::Tap);
  EXPECT_EQ(game.tokens[3].scene, "Level2");
  EXPECT_EQ(game.tokens[4].scene, "Final");

  EXPECT_NE(parse_scene_moves("wait-scene:Final").error.find("unknown token"), std::string::npos)
      << "a scene's script stays in its scene";
  // A wrong case, an empty name and a level scene that doesn't exist are all told as unknown
  // scenes. Refusing them while parsing means a misspelt name is reported before the run instead
  // of being waited for.
  for (const char* bad : {"wait-scene:level1", "wait-scene:", "wait-scene:Level4"})
    EXPECT_NE(parse_game_moves(bad).error.find("no scene is named"), std::string::npos) << bad;
}

// Puts the program's name in front, since the parser expects a whole argv; the tests then list
// just the flags.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "zadarevu-sim");
  return parse_command_line(args);
}

TEST(SimOptionsTest, EveryFlagIsRead) {
  const CommandLine line = parse(
      {"--level-file", "a.json", "--moves", "U R", "--seed", "7", "--fps", "30", "--save-dir", "/tmp/x", "--trace"});
  ASSERT_TRUE(line.options) << line.text;
  EXPECT_EQ(line.options->level_file, "a.json");
  EXPECT_EQ(line.options->moves, "U R");
  EXPECT_EQ(line.options->seed, 7u);
  EXPECT_EQ(line.options->fps, 30);
  EXPECT_EQ(line.options->save_dir, std::filesystem::path("/tmp/x"));
  EXPECT_TRUE(line.options->trace);

  // A value may also be joined to its flag with an equals sign. This line gives nothing else, so
  // it shows the defaults as well: save_dir stays unset, which is not the same as an empty path.
  const CommandLine plain = parse({"--level-file=b.json"});
  ASSERT_TRUE(plain.options) << plain.text;
  EXPECT_EQ(plain.options->fps, kDefaultFps);
  EXPECT_EQ(plain.options->seed, kDefaultSeed);
  EXPECT_FALSE(plain.options->save_dir);
  EXPECT_FALSE(plain.options->trace);
}

TEST(SimOptionsTest, BadCommandLinesGiveOneLineAndStatusTwo) {
  // The first case is a command line with no flags at all. The numbers are tried on both sides of
  // their range: fps 0 and 1001 are both out, a fraction is not rounded, and the seed 99999999999
  // is larger than 32 bits hold (4294967295) and must be refused, not cut down.
  const std::vector<std::vector<const char*>> cases = {
      {},
      {"--level-file"},
      {"--level-file", "a.json", "--fps", "0"},
      {"--level-file", "a.json", "--fps", "1001"},
      {"--level-file", "a.json", "--fps", "sixty"},
      {"--level-file", "a.json", "--fps", "60.5"},
      {"--level-file", "a.json", "--seed", "-1"},
      {"--level-file", "a.json", "--seed", "x"},
      {"--level-file", "a.json", "--seed", "99999999999"},
      {"--level-file", "a.json", "--frobnicate"},
      {"--level-file", "a.json", "stray"},
      {"--level-file", "a.json", "--trace=maybe"},
  };
  for (const auto& args : cases) {
    std::string shown;
    // The arguments are put together as one string so that a failure names the case it belongs to.
    for (const char* a : args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = parse(args);
    EXPECT_FALSE(line.options);
    EXPECT_EQ(line.exit_code, 2);
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("bad command line"), std::string::npos) << line.text;
  }
}

TEST(SimOptionsTest, SceneModeTakesALevelOfTheCatalogue) {
  const CommandLine line =
      parse({"--scene", "--level", "4", "--levels-dir", "cat", "--hints", "0", "--moves", "click:pause"});
  ASSERT_TRUE(line.options) << line.text;
  EXPECT_TRUE(line.options->scene);
  EXPECT_EQ(line.options->level, 4);
  EXPECT_EQ(line.options->levels_dir, std::filesystem::path("cat"));
  // Zero hints is a valid request, so it must arrive as a value and not be taken for a missing
  // flag; -3 is refused below.
  EXPECT_EQ(line.options->hints, 0);

  // Scene mode needs a level index that is not negative, and it can't be given a level file as
  // well. In the other direction, --level and --hints are refused beside a level file without
  // --scene.
  const std::vector<std::vector<const char*>> bad = {
      {"--scene"},
      {"--scene", "--level", "-1"},
      {"--scene", "--level", "0", "--level-file", "a.json"},
      {"--level-file", "a.json", "--level", "2"},
      {"--level-file", "a.json", "--hints", "3"},
      {"--scene", "--level", "0", "--hints", "-3"},
  };
  for (const auto& args : bad) {
    const CommandLine refused = parse(args);
    EXPECT_FALSE(refused.options) << args.size();
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.text.find("bad command line"), std::string::npos) << refused.text;
  }
}

TEST(SimOptionsTest, GameModeTakesTheLevelsFolderAndBothModesASettingsFile) {
  const CommandLine game =
      parse({"--game", "--levels-dir", "cat", "--settings", "s.json", "--moves", "wait-scene:Final"});
  ASSERT_TRUE(game.options) << game.text;
  EXPECT_TRUE(game.options->game);
  EXPECT_FALSE(game.options->scene);
  EXPECT_EQ(game.options->levels_dir, std::filesystem::path("cat"));
  EXPECT_EQ(game.options->settings, std::filesystem::path("s.json"));
  const CommandLine scene = parse({"--scene", "--level", "1", "--settings", "s.json"});
  ASSERT_TRUE(scene.options) << scene.text;
  EXPECT_EQ(scene.options->settings, std::filesystem::path("s.json"));
  // With no --settings flag the field stays unset, so the program can tell "none given" from a
  // path.
  EXPECT_FALSE(parse({"--scene", "--level", "1"}).options->settings);
}

TEST(SimOptionsTest, HelpIsNotAnError) {
  const CommandLine line = parse({"--help"});
  EXPECT_FALSE(line.options);
  // Help yields no options, just as a bad command line does. The exit code is what separates them:
  // 0 here, 2 there.
  EXPECT_EQ(line.exit_code, 0);
  EXPECT_NE(line.text.find("--level-file"), std::string::npos);
}

}  // namespace
