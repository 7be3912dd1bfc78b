// Checks that an opened database is this game's save: its tables, its mark, its entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class SqliteDatabase;

// The mark every save file carries in its header (PRAGMA application_id): "ZRSV".
inline constexpr std::int64_t kSaveApplicationId = 0x5a525356;

// What SQLite's quick integrity check finds wrong, on one line (the first few findings), or nothing.
std::optional<std::string> integrity_problem(SqliteDatabase& db);

// Why the database is not a save of this game, or nothing: another program's mark, a table or
// index of its own, or an `entries` or `prefs` table of another shape. An empty database (a
// file just created) is a save with no tables yet.
std::optional<std::string> foreign_schema(SqliteDatabase& db);

// The first entry whose bytes are not a well-formed run of values, with the reason, or nothing.
std::optional<std::string> badly_framed_entry(SqliteDatabase& db);

// The number that tells this save file from every other one (PRAGMA user_version); 0 for a file
// that has none yet.
std::int64_t save_file_id(SqliteDatabase& db);

}  // namespace platform
