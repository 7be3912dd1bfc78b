// RAII wrappers over the SQLite C interface; every failure becomes an SqliteError.
#include "platform/storage/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>

namespace platform {
namespace {

// Waiting this long for another process (a second game instance) to finish its write
// beats failing the save at once.
constexpr int kBusyTimeoutMs = 2000;

// With a connection, the message and errno are those of its latest call, so this must run before
// another call on it replaces them. The low byte of an extended code is the basic code the
// predicates below compare with: 778 (SQLITE_IOERR_WRITE) & 0xff gives 10, SQLITE_IOERR, while the
// message keeps 778.
[[noreturn]] void raise(sqlite3* db, int rc, std::string_view doing) {
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw SqliteError(rc & 0xff, fmt::format("{}: {} (SQLite code {})", doing, detail, rc),
                    db ? sqlite3_system_errno(db) : 0);
}

// "file:" URI of an absolute or relative path; every byte outside the unreserved set is
// percent-encoded, so '?', '#' and '%' in a folder name cannot be read as URI parameters.
std::string file_uri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // Unsigned, so a byte above 0x7F formats as two hex digits and not as a negative number: a UTF-8
  // "é" becomes %C3%A9.
  for (const unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  return uri;
}

}  // namespace

bool SqliteError::damaged_file() const {
  return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT;
}

bool SqliteError::read_only() const {
  // SQLITE_CANTOPEN counts too, so true does not prove that the file exists.
  return code_ == SQLITE_READONLY || code_ == SQLITE_CANTOPEN || code_ == SQLITE_PERM;
}

bool SqliteError::no_space() const {
  // A full disk or quota can also surface as a plain I/O error; only the errno kept with it tells
  // that from a failing device.
  const bool room = system_error_ == ENOSPC || system_error_ == EDQUOT || system_error_ == EFBIG;
  return code_ == SQLITE_FULL || (code_ == SQLITE_IOERR && room);
}

// Returns an error for which damaged_file() is true, so bad content found by the caller is handled
// like damage SQLite reports itself.
SqliteError SqliteError::corrupt(const std::string& what) {
  return SqliteError(SQLITE_CORRUPT, what);
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
  const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    // The destructor does not run when a constructor throws, so the handle is released here;
    // finalizing null does nothing.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    raise(db_, rc, "preparing a statement");
  }
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

// Parameter indexes start at 1, column indexes in the readers below at 0. SQLITE_TRANSIENT makes
// SQLite copy the text, so the view may die after the call.
SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) raise(db_, rc, "binding a text");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::span<const std::uint8_t> blob) {
  // A null pointer would bind NULL instead of an empty blob.
  static const std::uint8_t kEmpty = 0;
  const void* data = blob.empty() ? &kEmpty : blob.data();
  // SQLITE_STATIC means no copy is made: the caller's bytes must stay alive and unchanged until
  // the statement is finished with them.
  const int rc = sqlite3_bind_blob64(stmt_, index, data, blob.size(), SQLITE_STATIC);
  if (rc != SQLITE_OK) raise(db_, rc, "binding a blob");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) raise(db_, rc, "binding an integer");
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  const int rc = sqlite3_bind_double(stmt_, index, value);
  if (rc != SQLITE_OK) raise(db_, rc, "binding a number");
  return *this;
}

// True means a row is ready for the column readers, false that the statement has finished. Any
// other result throws, including a lock still held after the busy timeout.
bool SqliteStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  raise(db_, rc, "running a statement");
}

// Ask for the kind before reading the column as another type, since SQLite leaves the reported
// type undefined after a conversion.
SqliteStatement::Kind SqliteStatement::kind(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return Kind::Integer;
    case SQLITE_FLOAT:
      return Kind::Real;
    case SQLITE_TEXT:
      return Kind::Text;
    case SQLITE_BLOB:
      return Kind::Blob;
    default:
      return Kind::Null;
  }
}

std::int64_t SqliteStatement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::text(int column) const {
  const auto* p = sqlite3_column_text(stmt_, column);
  // Asked after the text, because fetching it may convert the value and change its byte count.
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// The span points into SQLite's memory and ends with the next step() or the statement. NULL and an
// empty blob both give an empty span; kind() tells them apart.
std::span<const std::uint8_t> SqliteStatement::blob(int column) const {
  const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int n = sqlite3_column_bytes(stmt_, column);
  if (!p) return {};
  return {p, static_cast<std::size_t>(n)};
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) {
  int rc = SQLITE_OK;
  if (mode == Mode::ReadWrite) {
    rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    // immutable=1 makes SQLite skip locks and journal files, so a folder without write access
    // works, but changes still waiting in a -wal file are not seen.
    const std::string uri = file_uri(file) + "?mode=ro&immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  if (rc != SQLITE_OK) {
    const std::string doing = fmt::format("opening {}", file.string());
    // The message and errno are copied out before sqlite3_close frees the handle they come from;
    // raise() would throw before that close.
    SqliteError error(rc & 0xff,
                      fmt::format("{}: {} (SQLite code {})", doing, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), rc),
                      db_ ? sqlite3_system_errno(db_) : 0);
    sqlite3_close(db_);
    db_ = nullptr;
    throw error;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() {
  // sqlite3_close refuses while statements are open, so every SqliteStatement must be destroyed
  // before its database.
  sqlite3_close(db_);
}

void SqliteDatabase::exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) raise(db_, rc, sql);
}

std::string SqliteDatabase::query_text(const char* sql) {
  SqliteStatement s(db_, sql);
  // No row and a NULL both read as an empty string; query_integer gives 0 in the same cases.
  return s.step() ? s.text(0) : std::string();
}

std::int64_t SqliteDatabase::query_integer(const char* sql) {
  SqliteStatement s(db_, sql);
  return s.step() ? s.integer(0) : 0;
}

int SqliteDatabase::changes() const {
  // Counts rows of the latest INSERT, UPDATE or DELETE; other statements leave the old count
  // standing.
  return sqlite3_changes(db_);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db, const char* first) : db_(db) {
  // IMMEDIATE takes the write lock now, so any wait for another process happens here and not
  // halfway through the writes.
  db_.exec("BEGIN IMMEDIATE");
  if (!first) return;
  try {
    db_.exec(first);
  } catch (const SqliteError&) {
    // The destructor does not run for a constructor that throws.
    try {
      db_.exec("ROLLBACK");
    } catch (const SqliteError&) {
    }
    throw;
  }
}

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  try {
    db_.exec("ROLLBACK");
  } catch (const SqliteError&) {
    // SQLite may already have rolled back on its own (after a full disk, for one); nothing is left to undo.
  }
}

void SqliteTransaction::commit() {
  db_.exec("COMMIT");
  // Set only once COMMIT has succeeded; if it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace platform
