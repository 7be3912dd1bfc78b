// The save container and preferences store on one SQLite file, with damaged data kept aside.
#include "platform/storage/SaveStore.h"

#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "platform/storage/JournalCopy.h"
#include "platform/storage/SaveFileCheck.h"
#include "platform/storage/SqliteDatabase.h"

#include <fmt/format.h>

#include <chrono>
#include <limits>
#include <random>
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

// A database that opened and reads, but is not this game's save, or does not fit the journal
// that was replayed into it.
class ForeignData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number 1 .. 2^31 - 1 that no other save file is likely to carry.
std::int64_t new_file_id() {
  std::random_device source;
  std::uniform_int_distribution<std::int64_t> pick(1, std::numeric_limits<std::int32_t>::max());
  return pick(source);
}

constexpr const char* kDiskFull = "disk full";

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

void SaveStore::check_opened(const JournalCopy& journal) {
  // Nothing is written before these checks: a file that is not the game's is left as it was.
  if (auto problem = integrity_problem(*db_)) throw SqliteError::corrupt(*problem);
  if (auto problem = foreign_schema(*db_)) throw ForeignData(*problem);
  if (!journal.kept()) return;
  const std::optional<std::int64_t> before = journal.id_before();
  if (before && *before != 0 && save_file_id(*db_) != *before)
    throw ForeignData("the journal holds the pages of another save file");
  if (auto problem = badly_framed_entry(*db_)) throw ForeignData("with the journal replayed, " + *problem);
}

void SaveStore::configure() {
  // journal_mode answers with the mode in force; a read-only file may stay in its old mode.
  const std::string mode = db_->query_text("PRAGMA journal_mode=WAL");
  if (mode != "wal") log::warning("save: {} runs in journal mode \"{}\" instead of WAL", file_.string(), mode);
  db_->exec(kSetupSql);
  if (db_->query_integer("PRAGMA application_id") == 0)
    db_->exec(fmt::format("PRAGMA application_id={}", kSaveApplicationId).c_str());
  std::int64_t id = save_file_id(*db_);
  if (id == 0) {
    id = new_file_id();
    db_->exec(fmt::format("PRAGMA user_version={}", id).c_str());
  }
  // Every write carries the file's id into the journal, so a journal copied in from another save
  // file shows itself at the next opening. NOTE: built text, but only from a number made here.
  stamp_sql_ = fmt::format("PRAGMA user_version={}", id);
}

void SaveStore::open() {
  std::error_code ec;
  if (!create_owner_only_folder(folder_, ec)) {
    log::error("save: cannot create the save folder {}: {}; the game goes on without saving", folder_.string(),
               ec.message());
    return;
  }
  // A FIFO or a device under the save's name would hold the game at its first read.
  if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
    if (const auto problem = regular_file_problem(file_, std::numeric_limits<std::size_t>::max())) {
      if (!move_file_aside(*problem, false)) return;
    }
  }
  // The save and the journals SQLite makes beside it (with the save's mode) are the player's
  // alone. A file that cannot be made so is left to the opening below to report.
  make_owner_only_file(file_);
  JournalCopy journal = JournalCopy::take(file_);
  if (journal.failed()) {
    // Replaying a journal that cannot be checked could replace the player's entries: read the
    // save as it stands, and try again at the next save point.
    fall_back_read_only(journal.problem(), journal.no_space(), true, true);
    return;
  }
  // A journal that does not fit is set aside and the save opened again as it was before it; a
  // damaged or foreign file is moved aside once and a fresh one started.
  bool moved_aside = false;
  for (;;) {
    std::string reason;
    bool foreign = false;
    try {
      db_ = std::make_unique<SqliteDatabase>(file_, SqliteDatabase::Mode::ReadWrite);
      check_opened(journal);
      configure();
      journal.discard();
      return;
    } catch (const ForeignData& e) {
      reason = e.what();
      foreign = true;
    } catch (const SqliteError& e) {
      db_.reset();
      if (!e.damaged_file()) {
        journal.discard();
        fall_back_read_only(e.what(), e.no_space(), e.read_only());
        return;
      }
      reason = e.what();
    }
    db_.reset();
    if (journal.kept()) {
      if (!set_journal_aside(journal, reason)) return;
      continue;
    }
    if (moved_aside || !move_file_aside(reason, foreign)) return;
    moved_aside = true;
  }
}

bool SaveStore::set_journal_aside(JournalCopy& journal, const std::string& reason) {
  std::string error;
  const std::optional<std::filesystem::path> aside = journal.restore(unix_now(), error);
  if (!aside) {
    log::error(
        "save: the journal beside {} does not belong to it ({}) and cannot be set aside: {}; the game goes on "
        "without saving",
        file_.string(), reason, error);
    return false;
  }
  log::error(
      "save: the journal beside {} does not belong to it ({}); kept the save as it was before the journal and "
      "moved the journal to {}",
      file_.string(), reason, aside->filename().string());
  return true;
}

void SaveStore::fall_back_read_only(const std::string& reason, bool no_space, bool read_only, bool retry) {
  waiting_for_room_ = no_space || retry;
  const std::string why = no_space ? std::string(kDiskFull) + ": " + reason : reason;
  retry_reason_ = no_space ? std::string(kDiskFull) : why;
  if ((no_space || read_only) && open_read_only(why)) return;
  if (!quiet_retry_)
    log::error("save: cannot open {}: {}; the game goes on without saving{}", file_.string(), why,
               no_space ? " until there is room on the disk" : "");
}

bool SaveStore::open_read_only(const std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return false;
  try {
    // NOTE: the snapshot does not see a journal left by a crash in a folder that is read-only
    // now; it reads the last checkpointed data, which is still a whole save.
    db_ = std::make_unique<SqliteDatabase>(file_, SqliteDatabase::Mode::ReadOnlySnapshot);
    if (auto problem = integrity_problem(*db_)) throw SqliteError::corrupt(*problem);
    if (auto problem = foreign_schema(*db_)) throw ForeignData(*problem);
  } catch (const std::runtime_error&) {
    db_.reset();
    return false;
  }
  if (quiet_retry_) return true;
  if (waiting_for_room_) {
    log::error("save: {} cannot be written ({}); reading the saved data, and each save point tries to write again",
               file_.string(), reason);
  } else {
    log::error("save: {} cannot be written ({}); reading the saved data, but saves will fail", file_.string(), reason);
  }
  return true;
}

bool SaveStore::ready_to_write() {
  if (!waiting_for_room_) return db_ != nullptr;
  // Opened read-only for want of room: each save point tries the file again.
  db_.reset();
  waiting_for_room_ = false;
  quiet_retry_ = true;
  open();
  quiet_retry_ = false;
  return db_ != nullptr && !waiting_for_room_;
}

bool SaveStore::move_file_aside(const std::string& reason, bool foreign) {
  const std::string base = file_.string() + (foreign ? ".foreign." : ".damaged.") + std::to_string(unix_now());
  std::error_code ec;
  std::filesystem::path target = base;
  for (int n = 2; std::filesystem::exists(target, ec) && n <= kMaxAsideSuffix; ++n)
    target = base + "." + std::to_string(n);
  // rename() replaces an existing file: with every name taken, keep everything and stop.
  if (std::filesystem::exists(target, ec)) ec = std::make_error_code(std::errc::file_exists);
  if (!ec) std::filesystem::rename(file_, target, ec);
  const char* what = foreign ? "is not this game's save database" : "is not a usable save database";
  if (ec) {
    log::error("save: {} {} ({}) and cannot be moved aside: {}; the game goes on without saving", file_.string(), what,
               reason, ec.message());
    return false;
  }
  // The journal files belong to the damaged database: they go with it, or SQLite would
  // replay them into the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = file_.string() + suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, target.string() + suffix, ec);
  }
  log::error("save: {} {} ({}); moved it to {} and started a fresh one", file_.string(), what, reason,
             target.filename().string());
  return true;
}

void SaveStore::log_write_failure(std::string_view doing, const SqliteError& e, std::string_view kept) {
  if (e.no_space()) {
    log::error("save: cannot {} in {}: {} ({}); {}, and the next save point tries again", doing, file_.string(),
               kDiskFull, e.what(), kept);
  } else {
    log::error("save: cannot {} in {}: {}; {}", doing, file_.string(), e.what(), kept);
  }
}

bool SaveStore::can_write(std::string_view doing, std::string_view kept) {
  if (ready_to_write()) return true;
  if (waiting_for_room_) {
    log::error("save: cannot {} in {}: {}; {}, and the next save point tries again", doing, file_.string(),
               retry_reason_, kept);
  } else {
    log::error("save: cannot {}: no save database is open at {}; the game goes on without saving", doing,
               file_.string());
  }
  return false;
}

const char* SaveStore::stamp() const {
  return stamp_sql_.empty() ? nullptr : stamp_sql_.c_str();
}

bool SaveStore::write_entry(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (!check_name(name, "entry name", "nothing written")) return false;
  const std::string doing = fmt::format("write entry \"{}\" ({} bytes)", name, bytes.size());
  if (!can_write(doing, "the previous entry is kept")) return false;
  try {
    SqliteTransaction tx(*db_, stamp());
    db_->prepare(
           "INSERT INTO entries(name, data) VALUES(?1, ?2) "
           "ON CONFLICT(name) DO UPDATE SET data = excluded.data")
        .bind(1, name)
        .bind(2, bytes)
        .run();
    tx.commit();
    return true;
  } catch (const SqliteError& e) {
    log_write_failure(doing, e, "the previous entry is kept");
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
  if (from == to) return has_entry(from);
  const std::string doing = fmt::format("copy entry \"{}\" to \"{}\"", from, to);
  if (!can_write(doing, "both are left as they were")) return false;
  try {
    SqliteTransaction tx(*db_, stamp());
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
    log_write_failure(doing, e, "both are left as they were");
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
  if (!ready_to_write()) {
    log::error("save: entry \"{}\" cannot be read ({}) and cannot be set aside in {} ({}); going on without it", name,
               reason, file_.string(), waiting_for_room_ ? retry_reason_ : "no save database is open");
    return std::nullopt;
  }
  try {
    SqliteTransaction tx(*db_, stamp());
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
  const std::string doing = fmt::format("set preference \"{}\"", key);
  if (!can_write(doing, "the previous value is kept")) return false;
  try {
    SqliteTransaction tx(*db_, stamp());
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
    log_write_failure(doing, e, "the previous value is kept");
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
