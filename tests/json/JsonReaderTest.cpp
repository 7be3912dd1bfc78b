// Reading records with JsonReader: defaults, nested lists, names, and errors with their JSON path.
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Reads small inline documents through JsonReader and checks the resulting records or the
// JsonError thrown. read_board stands for a typical caller: it asks for fields by name, passes the
// record's own initial values as defaults, descends into a list through a callback and ends with
// finish(), which deals with the keys nobody asked for. Such keys are an error under
// UnknownKeys::Reject and are gathered for unknown_keys() under UnknownKeys::Collect. Text is
// first parsed into a document that stays alive as long as the reader on it.
enum class Kind { Ground, Fixed, Lift };
// get_name looks the text up here. A name missing from the table, such as "Lava", is an error and
// does not fall back to the default.
constexpr std::array<NamedValue<Kind>, 3> kKindNames{
    {{"Ground", Kind::Ground}, {"Fixed", Kind::Fixed}, {"Lift", Kind::Lift}}};

// The initial values double as the defaults for omitted fields, so changing one changes what a
// short document means. pos is the exception: read_board requires it.
struct Tile {
  Kind type = Kind::Ground;
  Vec3 pos{};
  bool still = false;
};

struct Board {
  std::string name;
  std::vector<Tile> tiles;
  std::vector<std::string> hints;
  float targetTime = 30.0f;
  int moves = 0;
  // Empty when the field is null or omitted; an empty text in the document still counts as a
  // value.
  std::optional<std::string> note;
  Vec2 fog{};
};

// Reads a board the way the level loader reads a level: every field optional except the name.
Board read_board(JsonReader& r) {
  Board b;
  b.name = r.require<std::string>("name");
  // The callback runs once per element with a reader for that element. It need not call finish():
  // an unknown key inside a tile is reported all the same. An omitted list leaves b.tiles empty.
  r.read_list("tiles", [&](JsonReader& t) {
    Tile tile;
    tile.type = t.get_name("type", kKindNames, tile.type);
    tile.pos = t.require<Vec3>("pos");
    tile.still = t.get("still", tile.still);
    b.tiles.push_back(tile);
  });
  b.hints = r.get("hints", b.hints);
  b.targetTime = r.get("targetTime", b.targetTime);
  b.moves = r.get("moves", b.moves);
  b.note = r.get("note", b.note);
  b.fog = r.get("fog", b.fog);
  // Must come after the last read, because a key not asked for by then counts as unknown.
  r.finish();
  return b;
}

Board read_board_text(const std::string& text, UnknownKeys unknown = UnknownKeys::Reject) {
  // Kept in a named variable so that the document outlives the reader.
  const nlohmann::json doc = parse_json(text);
  JsonReader r(doc, unknown);
  return read_board(r);
}

TEST(JsonReader, ReadsRecordsAndTakesDefaultsForOmittedFields) {
  const Board b = read_board_text(R"({
    "name": "Level1-0",
    "tiles": [{"type": "Fixed", "pos": [1, 0.5, -2], "still": true}, {"pos": [0, 0, 0]}],
    "hints": ["Right", "Up"],
    "moves": 4.0,
    "note": null
  })");
  EXPECT_EQ(b.name, "Level1-0");
  ASSERT_EQ(b.tiles.size(), 2u);
  EXPECT_EQ(b.tiles[0].type, Kind::Fixed);
  EXPECT_EQ(b.tiles[0].pos, Vec3(1.0f, 0.5f, -2.0f));
  EXPECT_TRUE(b.tiles[0].still);
  EXPECT_EQ(b.tiles[1].type, Kind::Ground);
  EXPECT_FALSE(b.tiles[1].still);
  EXPECT_EQ(b.hints, (std::vector<std::string>{"Right", "Up"}));
  EXPECT_EQ(b.targetTime, 30.0f);
  // The document says 4.0: a number with a zero fraction is accepted for an integer, while 2.5 is
  // refused in the error cases below.
  EXPECT_EQ(b.moves, 4);
  EXPECT_FALSE(b.note.has_value());

  EXPECT_EQ(read_board_text(R"({"name": "x", "note": ""})").note, std::optional<std::string>(""));
}

// One faulty document and its expected error. The path must match exactly; the reason needs only
// to contain the given part.
struct BadDocument {
  const char* label;
  const char* text;
  const char* path;
  const char* reason;
};

// Paths count from zero and go as deep as the fault: a fourth tile with a short vector gives
// /tiles/3/pos, but a wrong element inside a vector adds its own index, as in /tiles/0/pos/1. A
// fault in the root itself has an empty path. The integer case uses 3000000000 because it exceeds
// the 32-bit maximum of 2147483647.
TEST(JsonReader, ErrorsNameTheJsonPathAndTheReason) {
  const BadDocument cases[] = {
      {"short vector", R"({"name": "a", "tiles": [{"pos": [0,0,0]}, {"pos": [0,0,0]}, {"pos": [0,0,0]},
          {"pos": [1, 2]}]})",
       "/tiles/3/pos", "expected an array of 3 numbers, found 2 elements"},
      {"vector element", R"({"name": "a", "tiles": [{"pos": [1, "2", 3]}]})", "/tiles/0/pos/1",
       "expected a number, found text"},
      {"unknown name", R"({"name": "a", "tiles": [{"pos": [0,0,0]}, {"type": "Lava", "pos": [0,0,0]}]})",
       "/tiles/1/type", "unknown name \"Lava\""},
      {"wrong type", R"({"name": "a", "tiles": [{"pos": [0,0,0], "still": 1}]})", "/tiles/0/still",
       "expected true or false, found a number"},
      {"unknown key deep", R"({"name": "a", "tiles": [{"pos": [0,0,0], "colour": "red"}]})", "/tiles/0/colour",
       "unknown field"},
      {"unknown key at top", R"({"name": "a", "nmae": "b"})", "/nmae", "unknown field"},
      {"missing field", R"({"tiles": []})", "/name", "missing field"},
      {"list is not an array", R"({"name": "a", "tiles": {}})", "/tiles", "expected an array, found an object"},
      {"element is not an object", R"({"name": "a", "tiles": [3]})", "/tiles/0", "expected an object, found a number"},
      {"list of texts", R"({"name": "a", "hints": ["Up", 2]})", "/hints/1", "expected text, found a number"},
      {"fraction for an integer", R"({"name": "a", "moves": 2.5})", "/moves", "fractional"},
      {"integer too large", R"({"name": "a", "moves": 3000000000})", "/moves", "integer out of range"},
      {"float too large", R"({"name": "a", "targetTime": 1e300})", "/targetTime", "number out of range"},
      {"root not an object", R"([1])", "", "expected an object, found an array"},
  };
  for (const BadDocument& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      read_board_text(c.text);
      ADD_FAILURE() << "read without error";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.path(), c.path);
      EXPECT_EQ(e.reason().find(c.reason) != std::string::npos, true) << e.reason();
      // The text has already parsed when the reader fails, so the error carries a path and its
      // line stays 0.
      EXPECT_EQ(e.line(), 0u);
    }
  }
}

TEST(JsonReader, ErrorMessageReadsPathThenReason) {
  try {
    read_board_text(R"({"name": "a", "tiles": [{"pos": [1, 2]}]})");
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_STREQ(e.what(), "/tiles/0/pos: expected an array of 3 numbers, found 2 elements");
  }
}

TEST(JsonReader, CollectModeNotesEveryUnknownKeyAndReadsOn) {
  const nlohmann::json doc = parse_json(R"({"name": "a", "extra": 1,
      "tiles": [{"pos": [0,0,0], "x": 1}, {"pos": [1,1,1], "y/z": 2}]})");
  JsonReader r(doc, UnknownKeys::Collect);
  const Board b = read_board(r);
  EXPECT_EQ(b.tiles.size(), 2u);
  // Keys are noted when the object holding them is finished, so those of the tiles come before
  // /extra although it stands earlier in the text. The slash in "y/z" is escaped as ~1.
  EXPECT_EQ(r.unknown_keys(), (std::vector<std::string>{"/tiles/0/x", "/tiles/1/y~1z", "/extra"}));
}

TEST(JsonReader, ReadObjectFinishesTheChildAndSkipsAnAbsentOne) {
  const nlohmann::json doc = parse_json(R"({"camera": {"fov": 12.5, "pos": [0, 10, -5]}})");
  JsonReader r(doc);
  float fov = 0.0f;
  EXPECT_TRUE(r.read_object("camera", [&](JsonReader& c) {
    fov = c.get("fov", fov);
    // The value is dropped; asking for it marks the key as known, since read_object finishes the
    // child and would otherwise reject it.
    c.get("pos", Vec3{});
  }));
  EXPECT_FALSE(r.read_object("light", [](JsonReader&) { ADD_FAILURE(); }));
  EXPECT_EQ(fov, 12.5f);
  r.finish();

  // A new reader on the same document has no keys marked yet. Its callback leaves "pos" unread,
  // and that is what throws.
  JsonReader strict(doc);
  EXPECT_THROW(strict.read_object("camera", [](JsonReader& c) { c.get("fov", 0.0f); }), JsonError);
}

}  // namespace
