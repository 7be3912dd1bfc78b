// The save container and preferences store on one SQLite file, with damaged data kept aside.
#include "platform/storage/SaveStore.h"

#include "platform/device/Log.h"
#include "platform/storage/SqliteDatabase.h"

#include <chrono>
#include <limits>
#include <system_error>
#include <type_traits>

namespace platform {
namespace {

constexpr const char* kFileName = "save.db";
constexpr std::size_t kMaxNameLength = 128;
// Set-aside names get ".2", ".3" ... when several damages fall in the same second.
constexpr int kMaxAsideSuffix = 1000;

// Schema and connection set-up: WAL so a write never overwrites the pages a reader (or a crash
// recovery) relies on, synchronous=FULL so a commit is on the disk before write_entry returns.
constexpr const char* kSetupSql =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries(name TEXT PRIMARY KEY, data BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";

bool valid_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A refused name goes to the log as printable ASCII, cut short: it may be anything.
std::string printable(std::string_view name) {
  constexpr std::size_t kShown = 64;
  std::string out;
  for (const char c : name.substr(0, kShown)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (name.size() > kShown) out += "...";
  return out;
}

bool check_name(std::string_view name, std::string_view what, std::string_view doing) {
  if (valid_name(name)) return true;
  log::error("save: refused {} \"{}\" ({} to {} letters, digits, '.', '_' or '-'); {}", what, printable(name), 1,
             kMaxNameLength, doing);
  return false;
}

const char* kind_name(SqliteStatement::Kind kind) {
  switch (kind) {
    case SqliteStatement::Kind::Integer:
      return "an integer";
    case SqliteStatement::Kind::Real:
      return "a number";
    case SqliteStatement::Kind::Text:
      return "a text";
    case SqliteStatement::Kind::Blob:
      return "a blob";
    case SqliteStatement::Kind::Null:
      break;
  }
  return "nothing";
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path folder, UnixClock now)
    : folder_(std::move(folder)), file_(folder_ / kFileName), now_(std::move(now)) {
  open();
}

SaveStore::~SaveStore() = default;

std::int64_t SaveStore::unix_now() const {
  if (now_) return now_();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SaveStore::configure() {
  // journal_mode answers with the mode in force; a read-only file may stay in its old mode.
  const std::string mode = db_->query_text("PRAGMA journal_mode=WAL");
  if (mode != "wal") log::warning("save: {} runs in journal mode \"{}\" instead of WAL", file_.string(), mode);
  db_->exec(kSetupSql);
  const std::string check = db_->query_text("PRAGMA quick_check");
  if (check != "ok") throw SqliteError::corrupt("integrity check: " + check);
}

void SaveStore::open() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    log::error("save: cannot create the save folder {}: {}; the game goes on without saving", folder_.string(),
               ec.message());
    return;
  }
  // A damaged file is moved aside and a fresh one started; a second failure is not retried.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      db_ = std::make_unique<SqliteDatabase>(file_, SqliteDatabase::Mode::ReadWrite);
      configure();
      return;
    } catch (const SqliteError& e) {
      db_.reset();
      if (attempt == 0 && e.damaged_file()) {
        if (!move_file_aside(e.what())) return;
        continue;
      }
      if (e.read_only() && open_read_only(e.what())) return;
      log::error("save: cannot open {}: {}; the game goes on without saving", file_.string(), e.what());
      return;
    }
  }
}

bool SaveStore::open_read_only(const std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return false;
  try {
    // NOTE: the snapshot does not see a journal left by a crash in a folder that is read-only
    // now; it reads the last checkpointed data, which is still a whole save.
    db_ = std::make_unique<SqliteDatabase>(file_, SqliteDatabase::Mode::ReadOnlySnapshot);
    const std::string check = db_->query_text("PRAGMA quick_check");
    if (check != "ok") throw SqliteError::corrupt("integrity check: " + check);
  } catch (const SqliteError&) {
    db_.reset();
    return false;
  }
  log::error("save: {} cannot be written ({}); reading the saved data, but saves will fail", file_.string(), reason);
  return true;
}

bool SaveStore::move_file_aside(const std::string& reason) {
  const std::string base = file_.string() + ".damaged." + std::to_string(unix_now());
  std::error_code ec;
  std::filesystem::path target = base;
  for (int n = 2; std::filesystem::exists(target, ec) && n <= kMaxAsideSuffix; ++n)
    target = base + "." + std::to_string(n);
  // rename() replaces an existing file: with every name taken, keep everything and stop.
  if (std::filesystem::exists(target, ec)) ec = std::make_error_code(std::errc::file_exists);
  if (!ec) std::filesystem::rename(file_, target, ec);
  if (ec) {
    log::error(
        "save: {} is not a usable save database ({}) and cannot be moved aside: {}; the game goes on without saving",
        file_.string(), reason, ec.message());
    return false;
  }
  // The journal files belong to the damaged database: they go with it, or SQLite would
  // replay them into the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = file_.string() + suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, target.string() + suffix, ec);
  }
  log::error("save: {} is not a usable save database ({}); moved it to {} and started a fresh one", file_.string(),
             reason, target.filename().string());
  return true;
}

bool SaveStore::write_entry(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (!check_name(name, "entry name", "nothing written")) return false;
  if (!db_) {
    log::error("save: cannot write entry \"{}\": no save database is open at {}; the game goes on without saving", name,
               file_.string());
    return false;
  }
  try {
    SqliteTransaction tx(*db_);
    db_->prepare(
           "INSERT INTO entries(name, data) VALUES(?1, ?2) "
           "ON CONFLICT(name) DO UPDATE SET data = excluded.data")
        .bind(1, name)
        .bind(2, bytes)
        .run();
    tx.commit();
    return true;
  } catch (const SqliteError& e) {
    log::error("save: cannot write entry \"{}\" ({} bytes) to {}: {}; the previous entry is kept", name, bytes.size(),
               file_.string(), e.what());
    return false;
  }
}

std::optional<SaveBytes> SaveStore::read_entry(std::string_view name) {
  bool failed = false;
  return read_entry(name, failed);
}

std::optional<SaveBytes> SaveStore::read_entry(std::string_view name, bool& failed) {
  failed = false;
  if (!check_name(name, "entry name", "nothing read") || !db_) return std::nullopt;
  try {
    SqliteStatement s = db_->prepare("SELECT data FROM entries WHERE name = ?1");
    s.bind(1, name);
    if (!s.step()) return std::nullopt;
    const auto blob = s.blob(0);
    return SaveBytes(blob.begin(), blob.end());
  } catch (const SqliteError& e) {
    log::error("save: cannot read entry \"{}\" from {}: {}; going on without it", name, file_.string(), e.what());
    failed = true;
    return std::nullopt;
  }
}

bool SaveStore::has_entry(std::string_view name) {
  if (!check_name(name, "entry name", "nothing looked up") || !db_) return false;
  try {
    SqliteStatement s = db_->prepare("SELECT 1 FROM entries WHERE name = ?1");
    return s.bind(1, name).step();
  } catch (const SqliteError& e) {
    log::error("save: cannot look up entry \"{}\" in {}: {}", name, file_.string(), e.what());
    return false;
  }
}

std::vector<std::string> SaveStore::entry_names() {
  std::vector<std::string> names;
  if (!db_) return names;
  try {
    SqliteStatement s = db_->prepare("SELECT name FROM entries ORDER BY name");
    while (s.step()) names.push_back(s.text(0));
  } catch (const SqliteError& e) {
    log::error("save: cannot list the entries of {}: {}", file_.string(), e.what());
  }
  return names;
}

bool SaveStore::copy_entry(std::string_view from, std::string_view to) {
  if (!check_name(from, "entry name", "nothing copied") || !check_name(to, "entry name", "nothing copied"))
    return false;
  if (!db_) return false;
  if (from == to) return has_entry(from);
  try {
    SqliteTransaction tx(*db_);
    // WHERE before ON CONFLICT keeps SQLite from reading the upsert as a join clause.
    db_->prepare(
           "INSERT INTO entries(name, data) SELECT ?1, data FROM entries WHERE name = ?2 "
           "ON CONFLICT(name) DO UPDATE SET data = excluded.data")
        .bind(1, to)
        .bind(2, from)
        .run();
    const bool copied = db_->changes() > 0;
    tx.commit();
    return copied;
  } catch (const SqliteError& e) {
    log::error("save: cannot copy entry \"{}\" to \"{}\" in {}: {}; both are left as they were", from, to,
               file_.string(), e.what());
    return false;
  }
}

std::optional<std::string> SaveStore::set_aside(std::string_view name, std::string_view reason) {
  if (!check_name(name, "entry name", "nothing set aside")) return std::nullopt;
  if (!db_) {
    log::error("save: entry \"{}\" cannot be read ({}) and no save database is open; going on without it", name,
               reason);
    return std::nullopt;
  }
  try {
    SqliteTransaction tx(*db_);
    SqliteStatement exists = db_->prepare("SELECT 1 FROM entries WHERE name = ?1");
    if (!exists.bind(1, name).step()) return std::nullopt;
    const std::string base = std::string(name) + ".damaged." + std::to_string(unix_now());
    std::string target = base;
    for (int n = 2;; ++n) {
      SqliteStatement taken = db_->prepare("SELECT 1 FROM entries WHERE name = ?1");
      if (!taken.bind(1, target).step()) break;
      if (n > kMaxAsideSuffix) throw SqliteError(0, "no free name to set the entry aside under");
      target = base + "." + std::to_string(n);
    }
    db_->prepare("UPDATE entries SET name = ?1 WHERE name = ?2").bind(1, target).bind(2, name).run();
    tx.commit();
    log::error("save: entry \"{}\" cannot be read ({}); kept it as \"{}\" and going on without it", name, reason,
               target);
    return target;
  } catch (const SqliteError& e) {
    log::error("save: entry \"{}\" cannot be read ({}) and could not be set aside: {}; going on without it", name,
               reason, e.what());
    return std::nullopt;
  }
}

EntryLoad SaveStore::load_entry(std::string_view name, const std::function<void(SaveReader&)>& decode) {
  bool failed = false;
  const std::optional<SaveBytes> bytes = read_entry(name, failed);
  if (failed) return EntryLoad::Unreadable;
  if (!bytes) return EntryLoad::Missing;
  try {
    SaveReader reader(*bytes);
    decode(reader);
    reader.expect_end();
    return EntryLoad::Loaded;
  } catch (const SaveFormatError& e) {
    set_aside(name, e.what());
    return EntryLoad::SetAside;
  }
}

bool SaveStore::has(std::string_view key) {
  if (!check_name(key, "preference key", "nothing looked up") || !db_) return false;
  try {
    SqliteStatement s = db_->prepare("SELECT 1 FROM prefs WHERE key = ?1");
    return s.bind(1, key).step();
  } catch (const SqliteError& e) {
    log::error("save: cannot look up preference \"{}\" in {}: {}", key, file_.string(), e.what());
    return false;
  }
}

template <class T>
T SaveStore::get_pref(std::string_view key, T fallback) {
  if (!check_name(key, "preference key", "reading the default") || !db_) return fallback;
  constexpr bool kInt = std::is_integral_v<T>;
  try {
    SqliteStatement s = db_->prepare("SELECT value FROM prefs WHERE key = ?1");
    if (!s.bind(1, key).step()) return fallback;
    const auto kind = s.kind(0);
    if (kInt && kind == SqliteStatement::Kind::Integer) {
      const std::int64_t v = s.integer(0);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return static_cast<T>(v);
    } else if (!kInt && kind == SqliteStatement::Kind::Real) {
      return static_cast<T>(s.real(0));
    }
    log::warning("save: preference \"{}\" holds {} out of the range of a {}; reading it as {}", key, kind_name(kind),
                 kInt ? "32-bit integer" : "32-bit float", fallback);
  } catch (const SqliteError& e) {
    log::error("save: cannot read preference \"{}\" from {}: {}; reading it as {}", key, file_.string(), e.what(),
               fallback);
  }
  return fallback;
}

template <class T>
bool SaveStore::set_pref(std::string_view key, T value) {
  if (!check_name(key, "preference key", "nothing written")) return false;
  if (!db_) {
    log::error("save: cannot set preference \"{}\": no save database is open at {}", key, file_.string());
    return false;
  }
  try {
    SqliteTransaction tx(*db_);
    SqliteStatement s = db_->prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    s.bind(1, key);
    if constexpr (std::is_integral_v<T>) {
      s.bind(2, static_cast<std::int64_t>(value));
    } else {
      s.bind(2, static_cast<double>(value));
    }
    s.run();
    tx.commit();
    return true;
  } catch (const SqliteError& e) {
    log::error("save: cannot set preference \"{}\" in {}: {}; the previous value is kept", key, file_.string(),
               e.what());
    return false;
  }
}

std::int32_t SaveStore::get_int(std::string_view key, std::int32_t fallback) {
  return get_pref(key, fallback);
}
bool SaveStore::set_int(std::string_view key, std::int32_t value) {
  return set_pref(key, value);
}
float SaveStore::get_float(std::string_view key, float fallback) {
  return get_pref(key, fallback);
}
bool SaveStore::set_float(std::string_view key, float value) {
  return set_pref(key, value);
}

}  // namespace platform
