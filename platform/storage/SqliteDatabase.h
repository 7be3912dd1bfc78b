// Thin RAII layer over one SQLite connection and its prepared statements (storage internals only).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A failed SQLite call: the primary result code and SQLite's own message. Never leaves
// platform/storage; SaveStore turns it into a log line and a failed result.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& what, int system_error = 0)
      : std::runtime_error(what), code_(code), system_error_(system_error) {}
  int code() const { return code_; }
  // The operating system's errno behind an I/O failure, or 0.
  int system_error() const { return system_error_; }
  // The file is not a database or its pages are damaged: it must be moved aside.
  bool damaged_file() const;
  // The file or its folder cannot be written (permissions, read-only file system).
  bool read_only() const;
  // The disk (or the user's quota, or the file size limit) has no room for the write.
  bool no_space() const;
  // A damaged-file error for checks SQLite reports as text (the integrity check).
  static SqliteError corrupt(const std::string& what);

 private:
  int code_;
  int system_error_;
};

// One prepared statement; values only ever reach SQL through the bind calls.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQL.
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, std::span<const std::uint8_t> blob);
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, double value);

  // Returns true while there is a row, false once the statement is done.
  bool step();
  void run() {
    while (step()) {
    }
  }

  enum class Kind { Integer, Real, Text, Blob, Null };
  Kind kind(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  std::span<const std::uint8_t> blob(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase {
 public:
  enum class Mode {
    ReadWrite,  // opens or creates the file
    // Reads the file as it stands, with no journal files: the one way to read a WAL database in a
    // folder that cannot be written. Every write fails.
    ReadOnlySnapshot,
  };
  // Throws SqliteError.
  SqliteDatabase(const std::filesystem::path& file, Mode mode);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs fixed SQL text that takes no values (pragmas, schema, transaction control).
  void exec(const char* sql);
  SqliteStatement prepare(const char* sql) { return SqliteStatement(db_, sql); }
  // The single text or integer result of a fixed query such as a pragma.
  std::string query_text(const char* sql);
  std::int64_t query_integer(const char* sql);
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on creation, then `first` (fixed SQL, when given); ROLLBACK on destruction
// unless commit() went through, so a failed write leaves the database as it was.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db, const char* first = nullptr);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

}  // namespace platform
