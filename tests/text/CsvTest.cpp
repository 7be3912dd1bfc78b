// CSV parsing: the quoting rules, line endings, and faults reported with their line.
#include "platform/text/Csv.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Strips the line numbers off the parsed rows so that a whole table compares with nested string
// lists in one step. A parse fault does not show here, so callers check t.error themselves.
Rows fields_of(const CsvTable& t) {
  Rows rows;
  for (const CsvRow& r : t.rows) rows.push_back(r.fields);
  return rows;
}

struct GoodCsv {
  const char* label;
  std::string text;
  Rows rows;
};

TEST(Csv, QuotingRules) {
  const GoodCsv cases[] = {
      {"plain fields", "a,b,c", {{"a", "b", "c"}}},
      {"comma inside quotes", "\"a,b\",c", {{"a,b", "c"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
      {"only a quote", "\"\"\"\"", {{"\""}}},
      {"line break inside quotes", "\"line1\nline2\",x\ny,z", {{"line1\nline2", "x"}, {"y", "z"}}},
      {"CRLF records", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"CRLF inside quotes becomes LF", "\"a\r\nb\"", {{"a\nb"}}},
      {"lone CR ends a record", "a\rb", {{"a"}, {"b"}}},
      {"empty fields", ",,\na,", {{"", "", ""}, {"a", ""}}},
      {"quoted empty field is a record", "\"\"", {{""}}},
      {"blank lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
      {"spaces are kept", " a , b ", {{" a ", " b "}}},
      {"byte-order mark dropped", "\xEF\xBB\xBFTerm,English", {{"Term", "English"}}},
      {"UTF-8 kept", "\xD0\xA3\xD1\x80,\xE3\x83\xAC", {{"\xD0\xA3\xD1\x80", "\xE3\x83\xAC"}}},
  };
  for (const GoodCsv& c : cases) {
    SCOPED_TRACE(c.label);
    const CsvTable t = parse_csv(c.text);
    // GoogleTest evaluates the streamed message only when the expectation fails, so the reason is
    // read only if an error is present.
    EXPECT_FALSE(t.error.has_value()) << t.error->reason;
    EXPECT_EQ(fields_of(t), c.rows);
  }
}

TEST(Csv, RecordsKnowTheLineTheyStartOn) {
  const CsvTable t = parse_csv("a\n\"b\nb\nb\",c\n\nd");
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0].line, 1u);
  EXPECT_EQ(t.rows[1].line, 2u);
  EXPECT_EQ(t.rows[2].line, 6u);
}

// One faulty text. The reason is only a fragment looked for inside the message. rows_kept counts
// the records finished before the faulty one: the overlong case keeps "a" and "b" and gives 2,
// while in the unclosed case the field "c", already read, is dropped with its record.
struct BadCsv {
  const char* label;
  std::string text;
  std::size_t line;
  const char* reason;
  std::size_t rows_kept;
};

TEST(Csv, FaultsGiveTheLineAndKeepTheRowsBefore) {
  const BadCsv cases[] = {
      {"quote never closed", "a,b\nc,\"open\nmore\n", 2, "never closed", 1},
      {"text after closing quote", "a\n\"x\"y,z\nb", 2, "after a closing quote", 1},
      {"quote in a plain field", "a\nb\"c\nd", 2, "quote inside an unquoted field", 1},
      {"not UTF-8", "a\n\xFF,b\nc", 2, "not UTF-8", 1},
      {"overlong UTF-8", "a\nb\n\xC0\xAF", 3, "not UTF-8", 2},
      {"line counted past a multi-line field", "\"a\nb\",c\nd\"e", 3, "quote inside", 1},
  };
  for (const BadCsv& c : cases) {
    SCOPED_TRACE(c.label);
    const CsvTable t = parse_csv(c.text);
    // Fatal on purpose: the next lines read through the optional.
    ASSERT_TRUE(t.error.has_value());
    EXPECT_EQ(t.error->line, c.line);
    EXPECT_NE(t.error->reason.find(c.reason), std::string::npos) << t.error->reason;
    EXPECT_EQ(t.rows.size(), c.rows_kept);
  }
}

TEST(Csv, Utf8Validation) {
  // Sequences of two, three and four bytes, after plain ASCII.
  EXPECT_TRUE(is_valid_utf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
  EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(is_valid_utf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_FALSE(is_valid_utf8("\xE2\x82"));          // cut short
}

}  // namespace
