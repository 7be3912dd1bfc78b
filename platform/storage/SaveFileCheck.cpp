// What tells the game's own save database from another one.
#include "platform/storage/SaveFileCheck.h"

#include "platform/storage/SaveReader.h"
#include "platform/storage/SqliteDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Decides whether an open database can be taken for a save, through read-only queries that return
// a problem text or nothing. Damage to the file comes first, then its mark and schema, compared
// with the shapes in kTables, and last the framing of each entry, which SaveReader walks.
// SaveStore runs the checks in that order before it writes anything, and a non-empty answer
// decides what becomes of the file or its journal.
struct TableShape {
  std::string_view table;
  std::array<std::string_view, 2> columns;  // the first is the primary key
};

constexpr std::array<TableShape, 2> kTables{{
    {"entries", {"name", "data"}},
    {"prefs", {"key", "value"}},
}};

const TableShape* known_table(std::string_view name) {
  for (const TableShape& shape : kTables)
    if (shape.table == name) return &shape;
  return nullptr;
}

std::optional<std::string> table_problem(SqliteDatabase& db, const TableShape& shape) {
  SqliteStatement columns = db.prepare("SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid");
  columns.bind(1, shape.table);
  std::size_t count = 0;
  bool fits = true;
  while (columns.step()) {
    const bool key = columns.integer(1) == 1;
    // The size test comes before the index, so a third column fails here instead of reading past
    // the array. For "prefs", row 0 must be "key" with pk 1 and row 1 "value" with another pk.
    fits = fits && count < shape.columns.size() && columns.text(0) == shape.columns[count] && key == (count == 0);
    ++count;
  }
  // The count is needed as well: a table with just the first column passes each row test but ends
  // at 1, not 2.
  if (fits && count == shape.columns.size()) return std::nullopt;
  return fmt::format("its table \"{}\" has other columns", shape.table);
}

// Findings named in an error line; the check itself stops after a hundred.
constexpr std::size_t kFindingsShown = 3;

}  // namespace

std::optional<std::string> integrity_problem(SqliteDatabase& db) {
  SqliteStatement check = db.prepare("PRAGMA quick_check");
  // One row may hold many findings, one a line, under a "*** in database main ***" heading.
  std::vector<std::string> findings;
  while (check.step()) {
    const std::string row = check.text(0);
    if (row == "ok") return std::nullopt;
    std::size_t start = 0;
    while (start <= row.size()) {
      // Without a further newline, find gives npos and min turns it into the row's end. For
      // "a\nb", start goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
      const std::size_t end = std::min(row.find('\n', start), row.size());
      const std::string line = row.substr(start, end - start);
      if (!line.empty() && !line.starts_with("***")) findings.push_back(line);
      start = end + 1;
    }
  }
  std::string found;
  for (std::size_t i = 0; i < findings.size() && i < kFindingsShown; ++i) found += (i == 0 ? "" : "; ") + findings[i];
  if (findings.size() > kFindingsShown) found += fmt::format(" ({} findings in all)", findings.size());
  return "integrity check: " + found;
}

std::optional<std::string> foreign_schema(SqliteDatabase& db) {
  const std::int64_t mark = db.query_integer("PRAGMA application_id");
  // Zero is SQLite's default, so an unmarked file is judged by its tables alone.
  if (mark != 0 && mark != kSaveApplicationId) return fmt::format("it carries another program's mark {:#x}", mark);
  // SQLite's own objects (the indexes of primary keys among them) are named sqlite_...
  SqliteStatement objects =
      db.prepare("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  while (objects.step()) {
    const std::string type = objects.text(0);
    const std::string name = objects.text(1);
    // The type counts too: a view named "entries" gets no shape and is refused.
    const TableShape* shape = type == "table" ? known_table(name) : nullptr;
    if (!shape) return fmt::format("it holds the {} \"{}\", which no save has", type, name);
    if (auto problem = table_problem(db, *shape)) return problem;
  }
  return std::nullopt;
}

std::optional<std::string> badly_framed_entry(SqliteDatabase& db) {
  // A new file has no tables yet, and preparing the SELECT below without this one would be an SQL
  // error.
  if (db.query_integer("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'") == 0)
    return std::nullopt;
  SqliteStatement entries = db.prepare("SELECT name, data FROM entries ORDER BY name");
  while (entries.step()) {
    if (auto problem = framing_problem(entries.blob(1)))
      return fmt::format("entry \"{}\" is damaged ({})", entries.text(0), *problem);
  }
  return std::nullopt;
}

std::int64_t save_file_id(SqliteDatabase& db) {
  // This number lives in the database header, so replaying a journal can change it; SaveStore
  // compares it before and after.
  return db.query_integer("PRAGMA user_version");
}

}  // namespace platform
