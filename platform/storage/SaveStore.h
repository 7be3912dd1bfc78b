// The save container (named entries) and the preferences store, both in one SQLite file save.db.
#pragma once

#include "platform/storage/SaveFormat.h"
#include "platform/storage/SaveReader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JournalCopy;
class SqliteDatabase;
class SqliteError;

// What load_entry found.
enum class EntryLoad {
  Loaded,     // the entry decoded in full
  Missing,    // there is no such entry (a first run)
  SetAside,   // the entry could not be decoded; it now lives under another name
  Unreadable  // the database failed to read it; it may still be there, so never save over it
};

// One database file `save.db` in a folder: table `entries(name, data)` for the save container and
// table `prefs(key, value)` for the preferences store. The file runs in WAL mode with
// synchronous=FULL and every write is one transaction, so a crash or a full disk at any moment
// leaves the old value or the new one, never a mix.
//
// Failures never throw: a write returns false and logs one error line, a read finds nothing, and
// the game goes on. Nothing is ever deleted: a damaged entry is renamed and a damaged file is moved
// aside before a fresh one is started.
//
// Opening checks the file before anything is written to it: another program's database is moved
// aside (save.db.foreign.<time>), never taken over. A journal (save.db-wal) left beside the save
// is replayed only after the save and the journal have been copied aside; when the result is not
// the same save file (each file carries its own id, and every write stamps it into the journal),
// or its entries are damaged, the save goes back to the copy and the journal is moved to
// save.db-wal.foreign.<time>. With no room on the disk the save opens for reading, and every
// write tries the file again until there is room.
//
// Entry names and preference keys are 1 to 128 characters of letters, digits, '.', '_' and '-';
// anything else is refused with an error line.
class SaveStore {
 public:
  // Seconds since 1970 for the names of set-aside entries and files (tests pass a fixed clock).
  using UnixClock = std::function<std::int64_t()>;

  // Creates the folder if it is missing and opens (or starts) folder/save.db.
  explicit SaveStore(std::filesystem::path folder, UnixClock now = {});
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // False when no database could be opened (folder not creatable, file not openable): every
  // write then fails with an error line and every read finds nothing. A save in a folder that
  // cannot be written is opened for reading only: the saved data loads, every write fails.
  bool is_open() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

  // --- Save container ---------------------------------------------------------------------
  // Replaces the entry whole, or leaves the old one untouched and returns false with an error line.
  bool write_entry(std::string_view name, std::span<const std::uint8_t> bytes);
  // The entry's bytes, or std::nullopt when there is none (or the database cannot be read).
  std::optional<SaveBytes> read_entry(std::string_view name);
  // As above; `failed` tells a database failure apart from a missing entry.
  std::optional<SaveBytes> read_entry(std::string_view name, bool& failed);
  bool has_entry(std::string_view name);
  // Every entry name, sorted.
  std::vector<std::string> entry_names();
  // Copies an entry under another name (replacing that one), e.g. "PL" to "PL.before-2"; false
  // when `from` does not exist or the copy failed (the latter with an error line).
  bool copy_entry(std::string_view from, std::string_view to);
  // Renames an unreadable entry to "<name>.damaged.<unix time>" (".2", ".3" ... if taken) and logs
  // one error line with the reason. Returns the new name, or std::nullopt when it could not.
  std::optional<std::string> set_aside(std::string_view name, std::string_view reason);
  // Reads the entry and hands a reader to `decode`, which reads every value it wrote. If the entry
  // is damaged (bad version, a value of the wrong kind, truncated, or bytes left over) the entry is
  // set aside and the result is SetAside: for the caller, like Missing, there is no usable entry.
  // `decode` may throw SaveFormatError itself for a value out of range.
  EntryLoad load_entry(std::string_view name, const std::function<void(SaveReader&)>& decode);

  // --- Preferences store --------------------------------------------------------------------
  // An absent key (or one holding another kind of value, with a warning line) reads as `fallback`.
  bool has(std::string_view key);
  std::int32_t get_int(std::string_view key, std::int32_t fallback = 0);
  bool set_int(std::string_view key, std::int32_t value);
  float get_float(std::string_view key, float fallback = 0.0f);
  bool set_float(std::string_view key, float value);

 private:
  void open();
  void check_opened(const JournalCopy& journal);
  bool set_journal_aside(JournalCopy& journal, const std::string& reason);
  // Opens the file for reading only where that helps (no room, no write access, or `retry`);
  // with no room or `retry`, every write first tries the file again.
  void fall_back_read_only(const std::string& reason, bool no_space, bool read_only = false, bool retry = false);
  bool open_read_only(const std::string& reason);
  bool move_file_aside(const std::string& reason, bool foreign);
  // Whether a write can go ahead; a store waiting for room on the disk first tries the file again.
  bool ready_to_write();
  bool can_write(std::string_view doing, std::string_view kept);
  void log_write_failure(std::string_view doing, const SqliteError& e, std::string_view kept);
  const char* stamp() const;
  std::int64_t unix_now() const;
  void configure();
  template <class T>
  T get_pref(std::string_view key, T fallback);
  template <class T>
  bool set_pref(std::string_view key, T value);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  UnixClock now_;
  std::unique_ptr<SqliteDatabase> db_;
  std::string stamp_sql_;  // marks a write transaction with the file's id
  bool waiting_for_room_ = false;
  std::string retry_reason_;  // why the writes wait: "disk full", or what kept the file from opening
  bool quiet_retry_ = false;
};

}  // namespace platform
