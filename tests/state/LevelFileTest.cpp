// Level files: good fixtures, a table of broken files, and writing a level back.
#include "game/state/LevelFile.h"
#include "tests/state/StateTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels";

// No state is shared between tests: each gets its own scratch folder, and the functions under test
// take what they need as arguments. A LevelFileResult tests true when it holds a level; otherwise
// its error is one line made of the file, the place in it and the reason, which is the form many
// checks below rely on.
class LevelFileTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& text) const {
    const fs::path file = dir_ / name;
    // Binary mode writes the text byte for byte, so broken UTF-8 and line ends arrive unchanged.
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  static std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  test::ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.path();
};

TEST_F(LevelFileTest, MinimalFileTakesTheRecordDefaults) {
  const LevelFileResult result = read_level_file(kFixtures / "minimal.json");
  ASSERT_TRUE(result) << result.error;
  Level expected;
  // A start and an end tile, one slot apart, are enough for the default rules, which demand a
  // playable level. The remaining fields are not set here, because the reader has to leave each at
  // its Level default.
  expected.tiles = {tls{TileType::StartRight, {0, 0, 0}}, tls{TileType::EndLeft, {1, 0, 0}}};
  EXPECT_EQ(*result.level, expected);
}

// The full fixture gives every field a value, a half-slot position among them: it is read as a
// record, as the playable-level rules would refuse it.
TEST_F(LevelFileTest, FullFileFillsEveryField) {
  const LevelFileResult result = read_level_file(kFixtures / "full.json", LevelFileRules::Record);
  ASSERT_TRUE(result) << result.error;
  const Level& level = *result.level;

  Level expected;
  expected.name = "Level2-7";
  expected.environment = EnvType::Environment12;
  expected.isLiftOn = true;
  expected.isStarMode = true;
  expected.targetTime = 42.5f;
  expected.camPosition = {1.5f, 8.0f, -3.25f};
  expected.fieldOfView = 55.0f;
  expected.fogDistance = {12.0f, 30.5f};
  expected.tiles = {
      {TileType::StartUp, {0, 0, 0}},
      {TileType::Slot, {1, 0, 0}},
      {TileType::Empty2nd, {2, 0, 0}, false, false, false, true},
      {TileType::Lift, {3, 0, 0}},
      {TileType::Empty, {4, 0, 0}, true, false, true, false},
      {TileType::BandaDosLeft, {5, 0, 0.5f}},
      {TileType::Empty, {6, 0, 0}, false, true, false, false},
      {TileType::EndDown, {7, 0, 0}, false, true, false, false},
  };
  expected.hints = {{MoveDir::Right}, {MoveDir::Up}, {MoveDir::Up}, {MoveDir::Left}};
  expected.targetMoves = 4;
  expected.dialogs = {
      {Character::Dare, DialogType::Big, DialogCounter::Delay, 3, "story_2_7_a"},
      {Character::Zezad, DialogType::Small, DialogCounter::Step, 2, ""},
      {Character::Dore, DialogType::Small, DialogCounter::Step, 0, std::nullopt},
      {},
  };
  EXPECT_EQ(level, expected);
  // Absent and empty texts stay apart: the second line has an empty text, the third none.
  EXPECT_TRUE(level.dialogs[1].text.has_value());
  EXPECT_FALSE(level.dialogs[2].text.has_value());
}

TEST_F(LevelFileTest, TargetMovesIsTheNumberOfHintSteps) {
  // These texts have no tiles and could not be played, so they are read as records. The first
  // names no target and gets 3 from its three hints; the second states 1 beside one hint, which is
  // accepted because the two agree.
  const LevelFileResult result =
      parse_level_json(R"({"tiles": [], "hints": ["Up", "Up", "Down"]})", "inline.json", LevelFileRules::Record);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.level->targetMoves, 3);
  EXPECT_TRUE(
      parse_level_json(R"({"tiles": [], "hints": ["Up"], "targetMoves": 1})", "inline.json", LevelFileRules::Record));
}

// One file to be refused. The case's name also becomes the file's name, so it must suit a path.
// The place is written like /tiles/0/type; for text that does not parse it is a line and column
// instead, and for the outermost value it is the words "the document root".
struct BrokenCase {
  const char* name;
  const char* text;
  const char* path;    // the JSON path the message must name
  const char* reason;  // a piece of the reason
};

// List indices count from 0, and a missing field is named by the path it would have had. In
// trailing_comma the place is the brace after the comma, column 29. In nested_too_deep the
// document is level 1 and the tiles list level 2, so /tiles followed by fourteen zeros is level 16
// and the fifteenth zero is the first one refused. The number in int_too_big is past 2147483647,
// and 1e39 is past the largest float, about 3.4e38.
const BrokenCase kBroken[] = {
    {"unknown_key", R"({"tiles": [], "colour": 1})", "/colour", "unknown field"},
    {"unknown_tile_key", R"({"tiles": [{"type": "Empty", "stil": true}]})", "/tiles/0/stil", "unknown field"},
    {"unknown_dialog_key", R"({"tiles": [], "dialogs": [{"speaker": "Dore"}]})", "/dialogs/0/speaker", "unknown field"},
    {"bool_as_text", R"({"tiles": [{"type": "Empty", "still": "yes"}]})", "/tiles/0/still",
     "expected true or false, found text"},
    {"int_as_fraction", R"({"tiles": [], "dialogs": [{"counter": 2.5}]})", "/dialogs/0/counter",
     "expected an integer, found a fractional number"},
    {"int_too_big", R"({"tiles": [], "dialogs": [{"counter": 3000000000}]})", "/dialogs/0/counter",
     "integer out of range"},
    {"float_too_big", R"({"tiles": [], "targetTime": 1e39})", "/targetTime", "number out of range"},
    {"float_as_text", R"({"tiles": [], "fieldOfView": "60"})", "/fieldOfView", "expected a number, found text"},
    {"text_as_number", R"({"tiles": [], "name": 7})", "/name", "expected text, found a number"},
    {"tiles_as_object", R"({"tiles": {}})", "/tiles", "expected an array, found an object"},
    {"tile_as_number", R"({"tiles": [3]})", "/tiles/0", "expected an object, found a number"},
    {"level_as_list", R"([{"tiles": []}])", "the document root", "expected an object, found an array"},
    {"unknown_tile_type", R"({"tiles": [{"type": "Empty"}, {"type": "Slott"}]})", "/tiles/1/type",
     R"(unknown TileType name "Slott")"},
    {"tile_type_as_number", R"({"tiles": [{"type": 13}]})", "/tiles/0/type",
     "expected a TileType name, found a number"},
    {"unknown_hint_name", R"({"tiles": [], "hints": ["Right", "Upp"]})", "/hints/1", R"(unknown MoveDir name "Upp")"},
    {"hint_none", R"({"tiles": [], "hints": ["None"]})", "/hints/0", "needs a direction"},
    {"hint_as_object", R"({"tiles": [], "hints": [{"dir": "Up"}]})", "/hints/0", "expected a MoveDir name"},
    {"unknown_environment", R"({"tiles": [], "environment": "Environment16"})", "/environment",
     R"(unknown EnvType name "Environment16")"},
    {"unknown_character", R"({"tiles": [], "dialogs": [{"character": "Zada"}]})", "/dialogs/0/character",
     "unknown Character name"},
    {"enum_name_stays_on_one_line", R"({"tiles": [{"type": "Em\npty"}]})", "/tiles/0/type",
     R"(unknown TileType name "Em\npty")"},
    {"key_with_a_line_break", R"({"tiles": [], "\nname": "x"})", "/\\nname", "unknown field"},
    {"missing_tiles", R"({"name": "Level1-0"})", "/tiles", "missing field"},
    {"missing_tile_type", R"({"tiles": [{"pos": [0, 0, 0]}]})", "/tiles/0/type", "missing field"},
    {"pos_with_two_numbers", R"({"tiles": [{"type": "Empty", "pos": [1, 2]}]})", "/tiles/0/pos",
     "expected an array of 3 numbers, found 2 elements"},
    {"pos_with_four_numbers", R"({"tiles": [{"type": "Empty", "pos": [1, 2, 3, 4]}]})", "/tiles/0/pos",
     "found 4 elements"},
    {"pos_as_object", R"({"tiles": [{"type": "Empty", "pos": {"x": 1}}]})", "/tiles/0/pos",
     "expected an array of 3 numbers, found an object"},
    {"pos_with_text", R"({"tiles": [{"type": "Empty", "pos": [1, 0, "z"]}]})", "/tiles/0/pos/2",
     "expected a number, found text"},
    {"fog_with_three_numbers", R"({"tiles": [], "fogDistance": [1, 2, 3]})", "/fogDistance",
     "expected an array of 2 numbers, found 3 elements"},
    {"target_moves_disagrees", R"({"tiles": [], "hints": ["Up"], "targetMoves": 5})", "/targetMoves",
     "targetMoves 5 differs from the 1 hint steps"},
    {"repeated_key", R"({"tiles": [], "tiles": []})", "/tiles", R"(repeated key "tiles")"},
    {"repeated_tile_key", R"({"tiles": [{"type": "Empty"}, {"type": "Empty", "type": "Lift"}]})", "/tiles/1/type",
     "repeated key"},
    {"nested_too_deep", R"({"tiles": [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]})", "/tiles/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
     "nested deeper than 16 levels"},
    {"trailing_comma", R"({"tiles": [{"type": "Empty",}]})", "line 1, column 29", "syntax error"},
    {"cut_short", "{\"tiles\": [\n  {\"type\": \"Empty\"},\n", "line 3, column 1", "syntax error"},
    {"empty_file", "", "line 1, column 1", "syntax error"},
    {"not_json", "tiles: []", "line 1, column 2", "syntax error"},
    {"bad_utf8", "{\"tiles\": [], \"name\": \"\xff\"}", "line 1, column 24", "ill-formed UTF-8"},
};

TEST_F(LevelFileTest, BrokenFilesNameTheFileThePathAndTheReason) {
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.name);
    const fs::path file = write(std::string(c.name) + ".json", c.text);
    // Read under the default rules, although many of the texts have an empty tile list that those
    // rules refuse as well. The expected messages therefore also show that faults in the fields
    // are reported before the rules for play are applied.
    const LevelFileResult result = read_level_file(file);
    ASSERT_FALSE(result) << "accepted";
    const std::string& error = result.error;
    EXPECT_TRUE(error.starts_with(file.string() + ": " + c.path + ": ")) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Names and keys taken from the file may hold line breaks, as in enum_name_stays_on_one_line
    // and key_with_a_line_break; the message must show them escaped.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

// A level that reads but cannot be played is refused by every program that loads level files,
// with the level tool's line; read as a record it still reads.
TEST_F(LevelFileTest, UnplayableLevelsAreRefusedWithThePathAndTheRule) {
  using Json = nlohmann::json;
  const auto tile = [](const char* type, float x, float z) { return Json{{"type", type}, {"pos", {x, 0, z}}}; };
  // The cases below each change a copy of this playable board, so the rule named is the one the
  // change broke. Its three tiles have indices 0 to 2, which is why an added tile is reported as
  // /tiles/3.
  const Json base = {{"tiles", {tile("StartRight", 0, 0), tile("Empty", 1, 0), tile("EndLeft", 2, 0)}}};
  // Tiles in a row along x, of one type: a board as wide as `count`.
  const auto row = [&](const char* type, int count) {
    // Starts with the base's three tiles, so 248 more make 251 records, one over the limit of 250.
    Json tiles = base["tiles"];
    // x wraps after 14 tiles and i / 14 is an integer division, so i = 30 gives x 2, z 3. Starting
    // at z 1 keeps clear of the base's tiles at z 0. With 248 tiles z runs up to 18, which is too
    // deep as well, so the expected message also shows that the number of records is checked
    // before the span.
    for (int i = 0; i < count; ++i) tiles.push_back(tile(type, static_cast<float>(i % 14), 1.0f + i / 14));
    return tiles;
  };
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    const char* path;
    const char* reason;
  } cases[] = {
      {"251 records", [&](Json& l) { l["tiles"] = row("Slot", 248); }, "/tiles", "more than 250 records"},
      {"half a slot",
       [](Json& l) {
         l["tiles"][1]["pos"] = {1.5, 0, 0};
       },
       "/tiles/1/pos", "x and z must be whole slots"},
      {"raised by hand",
       [](Json& l) {
         l["tiles"][1]["pos"] = {1, 0.5, 0};
       },
       "/tiles/1/pos", "height must be 0"},
      {"a lift switch",
       [](Json& l) {
         l["tiles"][1] = {{"type", "Lift"}, {"pos", {1, 0, 0}}, {"liftOn", true}};
       },
       "/tiles/1/liftOn", "a lift cannot be a switch or a meeting tile"},
      {"no start", [](Json& l) { l["tiles"][0]["type"] = "Empty"; }, "/tiles", "no start tile (Zada's)"},
      {"no end", [](Json& l) { l["tiles"][2]["type"] = "Empty"; }, "/tiles", "no end tile (Revu's)"},
      {"two starts", [&](Json& l) { l["tiles"].push_back(tile("StartUp", 3, 0)); }, "/tiles/3/type",
       "a second start tile"},
      {"15 slots wide", [&](Json& l) { l["tiles"].push_back(tile("Empty", 14, 0)); }, "/tiles",
       "the board spans more than 14 slots a side"},
      {"two tiles in a slot", [&](Json& l) { l["tiles"].push_back(tile("Empty", 1, 0)); }, "/tiles/3/pos",
       "slot already holds record 1 on the same floor"},
      {"25 loose tiles", [&](Json& l) { l["tiles"] = row("Empty2nd", 25); }, "/tiles",
       "more than 24 loose tiles and lifts"},
  };
  ASSERT_TRUE(parse_level_json(base.dump(), "inline.json")) << "the base level is playable";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json level = base;
    c.change(level);
    const std::string text = level.dump();
    const LevelFileResult result = parse_level_json(text, "inline.json");
    ASSERT_FALSE(result) << "accepted";
    EXPECT_TRUE(result.error.starts_with(std::string("inline.json: ") + c.path + ": ")) << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_TRUE(parse_level_json(text, "inline.json", LevelFileRules::Record)) << "a record still";
  }
}

TEST_F(LevelFileTest, FilesThatCannotBeReadSaySo) {
  const LevelFileResult missing = read_level_file(dir_ / "404.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error, (dir_ / "404.json").string() + ": cannot open: no such file");

  const LevelFileResult folder = read_level_file(dir_);
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error.find("not a regular file"), std::string::npos) << folder.error;

  // One byte over the limit. Spaces alone are not valid JSON either, so the expected reason shows
  // that the size is checked before any parsing.
  const fs::path big = write("big.json", std::string(kMaxLevelFileBytes + 1, ' '));
  const LevelFileResult huge = read_level_file(big);
  ASSERT_FALSE(huge);
  EXPECT_NE(huge.error.find("larger than"), std::string::npos) << huge.error;

  // Neither a pipe with no writer nor a device is waited on or read.
  const fs::path fifo = dir_ / "fifo.json";
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
  // first and checked the kind later would hang the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const LevelFileResult piped = read_level_file(fifo);
  EXPECT_EQ(piped.error, fifo.string() + ": cannot open: not a regular file (a FIFO)");
  const fs::path zeros = dir_ / "zeros.json";
  // /dev/zero never ends, and the link shows that the kind checked is that of the target, not of
  // the link itself.
  fs::create_symlink("/dev/zero", zeros);
  EXPECT_EQ(read_level_file(zeros).error, zeros.string() + ": cannot open: not a regular file (a character device)");
}

TEST_F(LevelFileTest, WrittenLevelReadsBackEqual) {
  const LevelFileResult full = read_level_file(kFixtures / "full.json", LevelFileRules::Record);
  ASSERT_TRUE(full) << full.error;
  Level level = *full.level;
  // Values with no short binary form must come back bit for bit.
  level.tiles[0].pos = {0.1f, -0.3f, 1e-7f};
  level.targetTime = 1234.567f;

  std::string error;
  const fs::path file = dir_ / "007.json";
  // The fixture's half-slot position is still in this level, so the writer accepts levels that
  // cannot be played, and reading the file back needs the Record rules.
  ASSERT_TRUE(write_level_file(file, level, error)) << error;
  const LevelFileResult again = read_level_file(file, LevelFileRules::Record);
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(*again.level, level);

  const std::string text = read_all(file);
  // The decimals are the shortest that give the same float. Widened to double first, 0.1f would
  // come out as 0.10000000149011612.
  EXPECT_NE(text.find("\"pos\":[0.1,-0.3,1e-07]"), std::string::npos) << "shortest decimals:\n" << text;
  EXPECT_EQ(text.find("targetMoves"), std::string::npos) << "the target follows from the hints";
  EXPECT_FALSE(fs::exists(dir_ / "007.json.tmp"));
}

// A level rewritten by the tools keeps what its scene reads beside the record: the tutorial mark
// and the hint pick-ups.
TEST_F(LevelFileTest, WrittenLevelKeepsItsTutorialMarkAndHintPickups) {
  const LevelFileResult full = read_level_file(kFixtures / "full.json", LevelFileRules::Record);
  ASSERT_TRUE(full) << full.error;
  // The authoring data travels beside the Level: the writer takes it as a separate argument, and
  // the reader returns it in the result next to the level. Comparing the levels alone would not
  // notice its loss.
  struct Case {
    LevelAuthoring authoring;
    bool tutorial_written;
    bool pickups_written;
  };
  const Case cases[] = {
      {{{{1.0f, 0.0f, 2.0f}, {3.0f, 0.5f, 0.0f}}, true}, true, true},
      {{{}, false}, false, false},  // the defaults are left out, as the reader takes them
  };
  for (const Case& c : cases) {
    std::string error;
    // Both cases write the same file, so the second also shows that nothing of the first one's
    // mark and pick-ups is carried over.
    const fs::path file = dir_ / "010.json";
    ASSERT_TRUE(write_level_file(file, *full.level, c.authoring, error)) << error;
    const LevelFileResult again = read_level_file(file, LevelFileRules::Record);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(*again.level, *full.level);
    EXPECT_EQ(again.tutorial, c.authoring.tutorial);
    EXPECT_EQ(again.hintPickups, c.authoring.hintPickups);
    const std::string text = read_all(file);
    EXPECT_EQ(text.find("\"tutorial\"") != std::string::npos, c.tutorial_written) << text;
    EXPECT_EQ(text.find("\"hintPickups\": [[1.0,0.0,2.0],[3.0,0.5,0.0]]") != std::string::npos, c.pickups_written)
        << text;
  }
}

// Each level holds one thing that the file format cannot express or the reader would not give
// back. The old text is checked after each attempt, so damage done by one case cannot hide behind
// the next.
TEST_F(LevelFileTest, UnwritableLevelLeavesTheOldFileWhole) {
  const fs::path file = write("001.json", "old contents");
  struct Case {
    const char* name;
    Level level;
    const char* path;
  };
  Level nan_pos;
  // JSON has no way to write NaN. The height is element 1, hence /tiles/0/pos/1.
  nan_pos.tiles = {tls{TileType::Empty, {0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}}};
  Level bad_text;
  // 0xC3 opens a two-byte UTF-8 sequence, and the second byte is absent.
  bad_text.dialogs = {dlg{Character::Dore, DialogType::Small, DialogCounter::Step, 0, "\xc3"}};
  Level bad_enum;
  // The file stores enums by name, and 99 has none.
  bad_enum.environment = static_cast<EnvType>(99);
  Level no_direction;
  no_direction.hints = {{MoveDir::Up}, {MoveDir::None}};
  no_direction.targetMoves = 2;
  Level wrong_target;
  wrong_target.hints = {{MoveDir::Up}};
  // 3 against one hint: since the target is not written, the file would read back with 1 and the
  // difference would be lost unseen.
  wrong_target.targetMoves = 3;
  const Case cases[] = {
      {"nan", nan_pos, "/tiles/0/pos/1"},
      {"utf8", bad_text, "/dialogs/0/text"},
      {"enum", bad_enum, "/environment"},
      {"hint without direction", no_direction, "/hints/1"},
      {"target not the hint count", wrong_target, "/targetMoves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(write_level_file(file, c.level, error));
    EXPECT_TRUE(error.starts_with(file.string() + ": " + c.path + ": ")) << error;
    EXPECT_NE(error.find("not written"), std::string::npos) << error;
    EXPECT_EQ(read_all(file), "old contents");
  }
}

}  // namespace
}  // namespace game
