// Save entry encoding: round trips of every value kind, the fixed byte layout, and clean errors on
// wrong kinds, truncation, bad versions and malformed payloads.
#include "platform/storage/SaveReader.h"
#include "platform/storage/SaveWriter.h"
#include "tests/storage/CatalogueEntry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A record with a nested list, written the way the game writes a level and its tiles.
struct Tile {
  // The fields are written and read in the order they are declared here.
  int type;
  Vec3 pos;
  bool still;
};
struct Level {
  // Absent and empty are different values, and the encoding has to keep them apart.
  std::optional<std::string> name;
  std::vector<Tile> tiles;
  Vec2 fog;
};

// Lists have no end mark, so each length goes in front of its elements. One level with one tile
// makes seven values: level count, name, tile count, type, position, still flag, fog. read_levels
// has to take them in the same order.
SaveBytes write_levels(const std::vector<Level>& levels) {
  SaveWriter w;
  w.write_list_length(levels.size());
  for (const Level& l : levels) {
    w.write_text(l.name);
    w.write_list_length(l.tiles.size());
    for (const Tile& t : l.tiles) {
      w.write_int32(t.type);
      w.write_vec3(t.pos);
      w.write_bool(t.still);
    }
    w.write_vec2(l.fog);
  }
  return w.take();
}

// Mirrors write_levels call by call and lets SaveFormatError through. Sizing the vectors from the
// stored lengths relies on read_list_length refusing a count that cannot fit in the bytes left, so
// a damaged count does not turn into a huge allocation. Bytes after the last level are not looked
// at here; callers check the end themselves.
std::vector<Level> read_levels(SaveReader& r) {
  std::vector<Level> levels(r.read_list_length());
  for (Level& l : levels) {
    l.name = r.read_text();
    l.tiles.resize(r.read_list_length());
    for (Tile& t : l.tiles) {
      t.type = r.read_int32();
      t.pos = r.read_vec3();
      t.still = r.read_bool();
    }
    l.fog = r.read_vec2();
  }
  return levels;
}

// Gives the representation of a float for comparing. 0.0f and -0.0f become 0 and 0x80000000, which
// == on floats would call equal, and a NaN becomes equal to itself.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

}  // namespace

TEST(SaveEntry, EveryValueKindRoundTripsWithItsEdgeValues) {
  const float kFloats[] = {0.0f,
                           -0.0f,
                           0.001f,
                           -1.5f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::quiet_NaN()};
  // Absent and empty text stand side by side to show that they stay distinct. The explicit length
  // of 10 keeps the zero byte and what follows it (3 + 1 + 6), where a plain literal would end at
  // "nul". 70000 characters need more than a 16-bit byte count, which ends at 65535.
  const std::optional<std::string> kTexts[] = {
      std::nullopt,           "", "English", std::string("nul\0inside", 10), "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a",
      std::string(70000, 'x')};
  SaveWriter w;
  w.write_bool(true);
  w.write_bool(false);
  for (std::int32_t i : {0, -1, 42, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
    w.write_int32(i);
  for (float f : kFloats) w.write_float(f);
  for (const auto& t : kTexts) w.write_text(t);
  w.write_vec2({-3.25f, 8.0f});
  w.write_vec3({1.0f, 0.5f, -7.0f});
  w.write_list_length(0);
  // Two elements follow this length, because the reader checks a length against the bytes that are
  // left.
  w.write_list_length(2);
  w.write_int32(7);
  w.write_int32(8);
  // Asked for before take(), so that the check at the end does not depend on what take() leaves in
  // the writer.
  const std::size_t written = w.value_count();
  const SaveBytes bytes = w.take();

  SaveReader r(bytes);
  EXPECT_TRUE(r.read_bool());
  EXPECT_FALSE(r.read_bool());
  for (std::int32_t i : {0, -1, 42, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
    EXPECT_EQ(r.read_int32(), i);
  // Bit patterns, so that -0 and NaN count too.
  for (float f : kFloats) EXPECT_EQ(bits(r.read_float()), bits(f));
  for (const auto& t : kTexts) EXPECT_EQ(r.read_text(), t);
  EXPECT_EQ(r.read_vec2(), Vec2(-3.25f, 8.0f));
  EXPECT_EQ(r.read_vec3(), Vec3(1.0f, 0.5f, -7.0f));
  EXPECT_EQ(r.read_list_length(), 0u);
  ASSERT_EQ(r.read_list_length(), 2u);
  EXPECT_EQ(r.read_int32(), 7);
  EXPECT_EQ(r.read_int32(), 8);
  EXPECT_TRUE(r.at_end());
  // Errors give their position as a value index, so reader and writer have to count alike over the
  // 26 write calls above.
  EXPECT_EQ(r.value_index(), written);
}

TEST(SaveEntry, NestedListsKeepTheirOrderAndAbsentTextStaysAbsent) {
  // The middle level has neither name nor tiles. If its empty list or absent name took up too many
  // or too few bytes, the level after it would be read from the wrong place.
  const std::vector<Level> levels = {
      {"Level1-0", {{1, {0, 0, 0}, true}, {3, {1, 0.5f, -2}, false}}, {8, 20}},
      {std::nullopt, {}, {0, 0}},
      {"", {{6, {-4, 0, 4}, false}}, {1, 2}},
  };
  const SaveBytes bytes = write_levels(levels);
  SaveReader r(bytes);
  const std::vector<Level> back = read_levels(r);
  EXPECT_TRUE(r.at_end());
  // An ASSERT, because the loop indexes `back` by the size of `levels`.
  ASSERT_EQ(back.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].name, levels[i].name);
    EXPECT_EQ(back[i].fog, levels[i].fog);
    ASSERT_EQ(back[i].tiles.size(), levels[i].tiles.size());
    for (std::size_t t = 0; t < levels[i].tiles.size(); ++t) {
      EXPECT_EQ(back[i].tiles[t].type, levels[i].tiles[t].type);
      EXPECT_EQ(back[i].tiles[t].pos, levels[i].tiles[t].pos);
      EXPECT_EQ(back[i].tiles[t].still, levels[i].tiles[t].still);
    }
  }
}

TEST(SaveEntry, BytesAreTheFixedLittleEndianLayout) {
  SaveWriter w;
  w.write_bool(true);
  w.write_int32(-2);
  w.write_float(1.0f);
  w.write_text("ab");
  w.write_text(std::nullopt);
  w.write_vec2({0.0f, -2.0f});
  // 258 is 0x0102, so its two low bytes differ and show the order: 02 comes before 01. No elements
  // follow, which is fine here because the bytes are compared and not read back.
  w.write_list_length(258);
  const SaveBytes expected = {
      1,                                             // format version
      1, 1,                                          // bool true
      2, 0xfe, 0xff, 0xff, 0xff,                     // int32 -2
      3, 0x00, 0x00, 0x80, 0x3f,                     // float 1.0
      4, 1,    2,    0,    0,    0, 'a', 'b',        // text "ab"
      4, 0,                                          // absent text
      5, 0,    0,    0,    0,    0, 0,   0,   0xc0,  // vec2 (0, -2)
      7, 0x02, 0x01, 0,    0,                        // list length 258
  };
  EXPECT_EQ(w.bytes(), expected);
}

TEST(SaveEntry, ReadingAnotherKindFailsNamingWhereAndWhatAndDoesNotMove) {
  using Read = std::function<void(SaveReader&)>;
  // `write` puts down one value, `wrong` asks for another kind and must throw, and `right` then
  // reads the same value from the same place.
  struct Case {
    const char* name;
    std::function<void(SaveWriter&)> write;
    Read wrong;
    Read right;
    const char* message;
  };
  const Case cases[] = {
      {"int as bool", [](SaveWriter& w) { w.write_int32(5); }, [](SaveReader& r) { r.read_bool(); },
       [](SaveReader& r) { EXPECT_EQ(r.read_int32(), 5); }, "value 1 at byte 3: expected bool, found int32"},
      {"bool as int", [](SaveWriter& w) { w.write_bool(true); }, [](SaveReader& r) { r.read_int32(); },
       [](SaveReader& r) { EXPECT_TRUE(r.read_bool()); }, "expected int32, found bool"},
      {"float as int", [](SaveWriter& w) { w.write_float(2.0f); }, [](SaveReader& r) { r.read_int32(); },
       [](SaveReader& r) { EXPECT_EQ(r.read_float(), 2.0f); }, "expected int32, found float32"},
      {"text as list", [](SaveWriter& w) { w.write_text("x"); }, [](SaveReader& r) { r.read_list_length(); },
       [](SaveReader& r) { EXPECT_EQ(r.read_text(), "x"); }, "expected list length, found text"},
      {"vec2 as vec3",
       [](SaveWriter& w) {
         w.write_vec2({1, 2});
       },
       [](SaveReader& r) { r.read_vec3(); }, [](SaveReader& r) { EXPECT_EQ(r.read_vec2(), Vec2(1, 2)); },
       "expected vec3, found vec2"},
      {"list as text", [](SaveWriter& w) { w.write_list_length(0); }, [](SaveReader& r) { r.read_text(); },
       [](SaveReader& r) { EXPECT_EQ(r.read_list_length(), 0u); }, "expected text, found list length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveWriter w;
    w.write_bool(false);  // one value first, so the index and offset are not trivially 0
    c.write(w);
    const SaveBytes bytes = w.take();
    SaveReader r(bytes);
    r.read_bool();
    // The version takes byte 0 and the leading bool takes bytes 1 and 2, its tag and its payload.
    // The value under test therefore starts at byte 3 with index 1, as the message of the first
    // case says.
    const std::size_t offset = r.offset();
    try {
      c.wrong(r);
      ADD_FAILURE() << "no error";
    } catch (const SaveFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(e.value_index(), 1u);
      EXPECT_EQ(e.offset(), offset);
    }
    // A refused read leaves the position at the tag. Had it moved past the tag, `right` would
    // start in the middle of the value.
    EXPECT_EQ(r.offset(), offset);
    c.right(r);
    EXPECT_TRUE(r.at_end());
  }
}

TEST(SaveEntry, EveryTruncationOfAnEntryFailsCleanly) {
  const SaveBytes whole = write_levels({{"Level1-0", {{1, {0, 0, 0}, true}, {2, {1, 0, 1}, false}}, {8, 20}},
                                        {std::nullopt, {{4, {2, 0.5f, 2}, true}}, {3, 4}}});
  // Runs from the empty entry up to one byte short of the whole, so cuts fall inside tags, counts,
  // text and numbers alike.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    // A copy of exactly `cut` bytes, so the end the reader sees is the real end of a buffer and
    // not a mark inside the whole entry.
    const SaveBytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      SaveReader r(part);
      read_levels(r);
      r.expect_end();
      ADD_FAILURE() << "a cut entry read as whole";
    } catch (const SaveFormatError& e) {
      // The reported position has to lie within the bytes that were there, with the end itself
      // allowed.
      EXPECT_LE(e.offset(), cut);
    }
  }
}

TEST(SaveEntry, BadVersionsAndMalformedPayloadsAreRefused) {
  struct Case {
    const char* name;
    SaveBytes bytes;
    std::function<void(SaveReader&)> read;
    const char* message;
  };
  // For entries that are refused because of their version: the reader's constructor already
  // throws, so nothing has to be read.
  const auto nothing = [](SaveReader&) {};
  // The bytes are a version, a tag and then the payload. In "text past the end", 4 is the text
  // tag, 1 says present, and ff ff ff 7f is the count 0x7fffffff = 2147483647 with one byte behind
  // it. In "list past the end", 00 00 00 10 is 0x10000000 = 268435456 elements, again with one
  // byte left.
  const Case cases[] = {
      {"empty entry", {}, nothing, "value 0 at byte 0: expected format version 1, but the entry is empty"},
      {"version 0", {0, 1, 1}, nothing, "expected format version 1, found version 0"},
      {"version 2", {2, 1, 1}, nothing, "found version 2"},
      {"unknown tag", {1, 0x42}, [](SaveReader& r) { r.read_bool(); }, "found unknown tag (tag byte 66)"},
      {"bool byte 2", {1, 1, 2}, [](SaveReader& r) { r.read_bool(); }, "expected bool 0 or 1, found byte 2"},
      {"text presence 7", {1, 4, 7}, [](SaveReader& r) { r.read_text(); }, "expected text presence 0 or 1"},
      {"text count cut", {1, 4, 1, 3, 0}, [](SaveReader& r) { r.read_text(); }, "byte count of a text"},
      {"text past the end",
       {1, 4, 1, 0xff, 0xff, 0xff, 0x7f, 'a'},
       [](SaveReader& r) { r.read_text(); },
       "text of 2147483647 bytes runs past the end (1 bytes left)"},
      {"list past the end",
       {1, 7, 0, 0, 0, 0x10, 1},
       [](SaveReader& r) { r.read_list_length(); },
       "list of 268435456 elements cannot fit in the 1 bytes left"},
      {"float cut", {1, 3, 0, 0}, [](SaveReader& r) { r.read_float(); }, "expected float32 of 4 bytes, but only 2"},
      {"past the end", {1}, [](SaveReader& r) { r.read_vec3(); }, "expected vec3, but the entry ends"},
      {"bytes left over",
       {1, 1, 0, 1, 1},
       [](SaveReader& r) { r.read_bool(), r.expect_end(); },
       "value 1 at byte 3: expected the end of the entry, but 2 bytes are left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Built inside the try, because an empty entry or a bad version throws here, before `read`
      // is called.
      SaveReader r(c.bytes);
      c.read(r);
      ADD_FAILURE() << "no error";
    } catch (const SaveFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SaveEntry, CatalogueOfAHundredLevelsRoundTrips) {
  const zr_test::Catalogue catalogue = zr_test::make_catalogue({}, 3);
  const SaveBytes bytes = zr_test::write_catalogue(catalogue);
  SaveReader r(bytes);
  EXPECT_EQ(zr_test::read_catalogue(r), catalogue);
  EXPECT_NO_THROW(r.expect_end());
  // Another generation has to give other bytes. The store tests tell an old save from a new one in
  // this way and would prove nothing if the generations were alike.
  EXPECT_NE(zr_test::write_catalogue({}, 4), bytes);
}
