// Parsing JSON text: error positions, safe reasons, pointer paths and short float numbers.
#include "platform/json/JsonError.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Checks JSON at the level of text: where and why parse_json rejects malformed input, how byte
// offsets become positions, how paths are escaped, and how vectors and floats are written. Lines
// and columns count from one. A JsonError from parsing carries both, and its message must name the
// line without repeating the document's contents.
struct BadText {
  const char* label;
  std::string text;
  std::size_t line;
  std::size_t column;
  const char* reason_part;
};

// The column is where parsing gave up, not where the token began: "tru " fails at the blank in
// column 11. Text cut short points one past its last character. The two-byte letters count once
// each, which puts x at column 8 rather than 10.
TEST(JsonText, MalformedTextReportsLineColumnAndKindOfFault) {
  const BadText cases[] = {
      {"bad literal on line 2", "{\"a\": 1,\n  \"b\": tru }", 2, 11, "invalid literal"},
      {"missing comma", "{\"a\": 1\n \"b\": 2}", 2, 4, "syntax error while parsing object"},
      {"cut short", "{\"a\": [1, 2", 1, 12, "unexpected end of input"},
      {"number too large", "{\n\"a\": 1e999}", 2, 10, "number out of range"},
      {"columns count characters", "{\"\xc3\xbc\xc3\xbc\": x}", 1, 8, "invalid literal"},
      {"empty file", "", 1, 1, "unexpected end of input"},
      {"trailing garbage", "{} 1", 1, 4, "expected end of input"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      parse_json(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.column(), c.column);
      EXPECT_NE(e.reason().find(c.reason_part), std::string::npos) << e.reason();
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos) << e.what();
    }
  }
}

TEST(JsonText, FaultReasonNeverQuotesTheText) {
  const std::string secrets[] = {
      "{\"password\": \"hunter2",         // string cut short
      "{\"password\": hunter2}",          // bare word
      "{\"password\": \"hun\x01ter2\"}",  // control character inside the string
  };
  for (const std::string& text : secrets) {
    try {
      parse_json(text);
      ADD_FAILURE() << "parsed";
    } catch (const JsonError& e) {
      // All three values begin with these letters, so even a partial quotation is caught.
      EXPECT_EQ(std::string(e.what()).find("hun"), std::string::npos) << e.what();
    }
  }
}

TEST(JsonText, PositionOfByteCountsLinesAndCharacters) {
  const std::string text = "ab\n\xc3\xa9x\ny";
  struct {
    std::size_t offset, line, column;
  } cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1}, {4, 2, 1}, {5, 2, 2}, {7, 3, 1}, {99, 3, 2}};
  for (const auto& c : cases) {
    const TextPosition p = position_of_byte(text, c.offset);
    EXPECT_EQ(p.line, c.line) << c.offset;
    EXPECT_EQ(p.column, c.column) << c.offset;
  }
}

TEST(JsonText, PathsEscapeSlashAndTilde) {
  EXPECT_EQ(json_path_join(json_path_join("", "tiles"), 3), "/tiles/3");
  // Only the added key is escaped; the slash in the parent path must stay a separator.
  EXPECT_EQ(json_path_join("/a", "b/c~d"), "/a/b~1c~0d");
}

TEST(JsonText, VectorsAreArraysOfShortNumbersAndReadBackExactly) {
  const Vec3 v{0.1f, 0.5f, -2.0f};
  const nlohmann::json j = v;
  // Widening 0.1f to double would print 0.10000000149011612, so the shortest digits that restore
  // the same float are written.
  EXPECT_EQ(j.dump(), "[0.1,0.5,-2.0]");
  EXPECT_EQ(nlohmann::json::parse(j.dump()).get<Vec3>(), v);
  const Vec2 w{1.1f, 3.3333333f};
  EXPECT_EQ(nlohmann::json::parse(nlohmann::json(w).dump()).get<Vec2>(), w);
  EXPECT_EQ(json_float(1.1f).dump(), "1.1");

  EXPECT_THROW(nlohmann::json::parse("[1, 2]").get<Vec3>(), JsonError);
  EXPECT_THROW(nlohmann::json::parse("[1, \"2\"]").get<Vec2>(), JsonError);
}

}  // namespace
