// Files beside the save that are not the player's: a journal copied in from another database, a
// database of another program as save.db, and a disk with no room left. The player's save is never
// replaced or taken over, whatever is set aside is kept byte for byte, and one line says so.
#include "platform/device/Log.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SqliteDatabase.h"
#include "tests/storage/CatalogueEntry.h"
#include "tests/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace platform;
using zr_test::read_file;
using zr_test::write_file;
namespace fs = std::filesystem;

namespace {

// The clock value handed to the stores, so that the time at the end of a set-aside name is known
// beforehand. The tests spell that name out, as in "save.db-wal.foreign.1700000000", so a change
// here means changing those strings as well.
constexpr std::int64_t kNow = 1700000000;

// The generation varies the contents, so two saves with different generations can be told apart by
// comparing bytes. Fewer levels give a smaller entry.
SaveBytes catalogue(std::uint32_t generation, int levels = 100) {
  zr_test::CatalogueShape shape;
  shape.levels = levels;
  return zr_test::write_catalogue(shape, generation);
}

// The connection is a temporary that closes when the statement ends, so callers can read or reopen
// the file straight afterwards. A failed ASSERT returns from this helper, not from the test that
// called it.
void run_sql(const fs::path& file, const char* sql) {
  ASSERT_NO_THROW(platform::SqliteDatabase(file, platform::SqliteDatabase::Mode::ReadWrite).exec(sql));
}

// A database left with its last writes in its journal, as a crash leaves it: `write` runs in a
// child process that ends without closing anything.
void leave_journal(const fs::path& folder, const std::function<void(const fs::path&)>& write) {
  // SQLite folds the journal into the database and deletes it when the last connection closes. The
  // callbacks therefore end the child with _exit(0) while their connection is still open, and the
  // `return 0` is reached just when a callback comes back.
  ASSERT_EQ(zr_test::run_in_child([&] {
              write(folder);
              return 0;
            }),
            0);
  // Guards the premise of the tests: without frames in the journal there would be nothing to
  // refuse or replay, and they could pass without testing it.
  ASSERT_GT(fs::file_size(folder / "save.db-wal"), 0u);
}

class ForeignFileTest : public ::testing::Test {
 protected:
  // The name before `::` is looked up among namespaces and types, so this reaches the namespace
  // `log` even though the fixture has a member called `log`.
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override { log::set_stderr(true); }

  // Returned by pointer so that a test can end the store's life with a scope and then look at the
  // files it leaves behind, or open them again.
  std::unique_ptr<SaveStore> open_store() {
    return std::make_unique<SaveStore>(folder.path(), [] { return kNow; });
  }
  fs::path file(const char* name) const { return folder.path() / name; }

  // The player's save: a catalogue and a preference, closed cleanly (no journal).
  void write_players_save() {
    auto store = open_store();
    ASSERT_TRUE(store->write_entry("PL", players));
    ASSERT_TRUE(store->set_int("FirstPlay", 1));
  }

  // Generation 1 is the player's own. The tests write generations 2 to 5 as foreign or newer data,
  // so equality with this value shows whose save was read.
  const SaveBytes players = catalogue(1);
  zr_test::ScratchFolder folder;
  LogCapture log;
};

TEST_F(ForeignFileTest, AJournalFromAnotherDatabaseIsSetAsideAndThePlayersSaveKept) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;  // leaves a journal in the folder it is given
  };
  const Case cases[] = {
      {"another player's save",
       [](const fs::path& other) {
         SaveStore store(other);
         store.write_entry("PL", catalogue(2));
         // Differs from the 1 in the player's save, so a replay of this journal would also show in
         // the preference.
         store.set_int("FirstPlay", 7);
         ::_exit(0);
       }},
      {"another program's database",
       [](const fs::path& other) {
         platform::SqliteDatabase db(other / "save.db", platform::SqliteDatabase::Mode::ReadWrite);
         // WAL mode comes first, so that the table and its rows go to the journal. The recursive
         // query counts i from 1 to 2000 and inserts one row for each.
         db.exec(
             "PRAGMA journal_mode=WAL; CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO notes(body) SELECT printf('note %d', i) FROM n;");
         ::_exit(0);
       }},
  };
  write_players_save();
  // Both rounds work on the same player's save, so the second one also shows that the first did it
  // no harm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zr_test::ScratchFolder other;
    leave_journal(other.path(), c.write);
    const SaveBytes journal = read_file(other.path() / "save.db-wal");
    // Puts the foreign journal under the name SQLite looks for beside save.db. SQLite checks a
    // journal against its own checksums, not against the database next to it, so a plain open
    // would replay these pages into the player's save.
    write_file(file("save.db-wal"), journal);
    log.clear();
    {
      auto store = open_store();
      ASSERT_TRUE(store->is_open());
      EXPECT_EQ(store->read_entry("PL"), players);
      EXPECT_EQ(store->get_int("FirstPlay"), 1);
      // An ASSERT, because the next line takes the first log line and needs one to be there.
      ASSERT_EQ(log.count(LogLevel::Error), 1u);
      const std::string line = log.lines().front().text;
      EXPECT_NE(line.find("does not belong to it"), std::string::npos) << line;
      EXPECT_NE(line.find("save.db-wal.foreign.1700000000"), std::string::npos) << line;
      // This write starts a new save.db-wal while the foreign one lies beside it under its new
      // name. The comparison after the scope shows that neither the write nor the close touched
      // the kept bytes.
      EXPECT_TRUE(store->write_entry("PL", players)) << "the save goes on as the player's own";
    }
    EXPECT_EQ(read_file(file("save.db-wal.foreign.1700000000")), journal) << "the journal is kept byte for byte";
    EXPECT_FALSE(fs::exists(file("save.db.checking")));
    // Both rounds run at the same kNow, so the name has to be free again for the second round to
    // find its own journal under it.
    fs::remove(file("save.db-wal.foreign.1700000000"));
  }
  // One more open after both rounds: setting a journal aside settles the matter, and the error
  // does not come back at the next start.
  log.clear();
  auto store = open_store();
  EXPECT_EQ(store->read_entry("PL"), players);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// The counterpart of the test above: a check that turned away whatever journal it met would pass
// there and lose the player's last save here.
TEST_F(ForeignFileTest, TheJournalOfTheSavesOwnCrashIsReplayedWithoutALine) {
  write_players_save();
  // Generation 3 is written by the child that ends without closing, after generation 1 was closed
  // into save.db. Reading generation 1 back would mean that the journal had been dropped.
  const SaveBytes last = catalogue(3);
  leave_journal(folder.path(), [&](const fs::path& own) {
    SaveStore store(own);
    store.write_entry("PL", last);
    ::_exit(0);
  });
  log.clear();
  auto store = open_store();
  EXPECT_EQ(store->read_entry("PL"), last) << "the last save before the crash";
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  for (const char* copy : {"save.db.checking", "save.db.checking-wal", "save.db.checking-shm"})
    EXPECT_FALSE(fs::exists(file(copy))) << copy;
}

TEST_F(ForeignFileTest, AnotherProgramsDatabaseIsMovedAsideNotTakenOver) {
  struct Case {
    const char* name;
    const char* sql;
    // A part of the log line that names what gave the file away.
    const char* reason;
  } cases[] = {
      {"a table of its own", "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1, 'x');",
       "the table \"notes\""},
      {"its own entries table", "CREATE TABLE entries(id INTEGER PRIMARY KEY, body TEXT);",
       "table \"entries\" has other columns"},
      {"the save's tables and one more",
       "CREATE TABLE entries(name TEXT PRIMARY KEY, data BLOB NOT NULL); CREATE TABLE prefs(key TEXT PRIMARY KEY, "
       "value); CREATE INDEX by_data ON entries(data);",
       "the index \"by_data\""},
      {"another program's mark", "PRAGMA application_id=1234; CREATE TABLE entries(name TEXT PRIMARY KEY, data BLOB);",
       "another program's mark 0x4d2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zr_test::ScratchFolder own;
    run_sql(own.path() / "save.db", c.sql);
    // run_sql has closed the database by now, so these are its final bytes.
    const SaveBytes original = read_file(own.path() / "save.db");
    log.clear();
    {
      SaveStore store(own.path(), [] { return kNow; });
      ASSERT_TRUE(store.is_open());
      ASSERT_EQ(log.count(LogLevel::Error), 1u);
      const std::string line = log.lines().front().text;
      EXPECT_NE(line.find("is not this game's save database"), std::string::npos) << line;
      // The reason tells the cases apart. The mark is logged in hex: application_id 1234 is 4*256
      // + 13*16 + 2, hence 0x4d2.
      EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      EXPECT_NE(line.find("save.db.foreign.1700000000"), std::string::npos) << line;
      EXPECT_FALSE(store.has_entry("PL"));
      EXPECT_TRUE(store.write_entry("PL", catalogue(4, 3))) << "the fresh save works";
    }
    // Switching a database to WAL mode rewrites bytes in its header, so even an open that changed
    // nothing else would show in this comparison.
    EXPECT_EQ(read_file(own.path() / "save.db.foreign.1700000000"), original) << "kept as it was, not switched to WAL";
    // The fresh file must be accepted as the game's own at the next open. If it were moved aside
    // too, the entry would be gone.
    SaveStore again(own.path(), [] { return kNow; });
    EXPECT_EQ(again.read_entry("PL"), catalogue(4, 3));
  }
}

TEST_F(ForeignFileTest, WhatIsNotAFileUnderTheSavesNameIsMovedAsideNotRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file (a FIFO)"},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "not a regular file (a character device)"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file (a folder)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zr_test::ScratchFolder own;
    // The object is in place before the store opens. Reading a FIFO that has no writer can block
    // and /dev/zero has no end, so its kind has to be found out without reading from it.
    c.make(own.path() / "save.db");
    log.clear();
    SaveStore store(own.path(), [] { return kNow; });
    ASSERT_TRUE(store.is_open());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines().front().text.find(c.reason), std::string::npos) << log.lines().front().text;
    // symlink_status looks at the name itself and does not follow a link, so in the second case it
    // is the moved link that is found, not /dev/zero. These objects get the "damaged" suffix, not
    // "foreign".
    EXPECT_TRUE(fs::exists(fs::symlink_status(own.path() / "save.db.damaged.1700000000"))) << "kept, not removed";
    EXPECT_TRUE(store.write_entry("PL", players));
  }
}

// Everything the store writes is the player's alone, whatever the umask.
TEST_F(ForeignFileTest, TheSaveFolderAndItsFilesAreTheOwnersAlone) {
  // Under 022 a file created with 0666 ends up as 0644 and a folder created with 0777 as 0755. The
  // 0600 and 0700 expected below must therefore come from the store. The umask belongs to the
  // whole process, so the old one is put back at the end.
  const mode_t before = ::umask(022);
  const fs::path nested = folder.path() / "data" / "zadarevu";
  {
    SaveStore store(nested);
    ASSERT_TRUE(store.write_entry("PL", players));
    // Checked while the store is open, because the -wal and -shm files go away with the last
    // connection.
    for (const char* name : {"save.db", "save.db-wal", "save.db-shm"})
      EXPECT_EQ(fs::status(nested / name).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write)
          << name;
  }
  EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all, fs::perms::owner_all);
  // A save from before, readable by others, is made the owner's alone.
  fs::permissions(nested / "save.db", fs::perms(0644));
  // Opening alone has to narrow the mode from 0644 to 0600; nothing is written through this store.
  SaveStore again(nested);
  EXPECT_EQ(fs::status(nested / "save.db").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  ::umask(before);
}

TEST_F(ForeignFileTest, AnEmptyDatabaseOrAnOlderSaveWithoutAMarkIsTheGames) {
  // The tables have the expected columns, but application_id stays at SQLite's default of 0, so
  // the save has to be recognised by its tables.
  run_sql(file("save.db"),
          "CREATE TABLE entries(name TEXT PRIMARY KEY, data BLOB NOT NULL); CREATE TABLE prefs(key TEXT PRIMARY KEY, "
          "value); INSERT INTO prefs VALUES('FirstPlay', 1);");
  {
    auto store = open_store();
    EXPECT_EQ(store->get_int("FirstPlay"), 1);
    EXPECT_TRUE(store->write_entry("PL", players));
  }
  zr_test::ScratchFolder empty;
  // Leaves a database without a single table, which has nothing in it that could belong to another
  // program.
  run_sql(empty.path() / "save.db", "PRAGMA user_version=0;");
  SaveStore fresh(empty.path());
  EXPECT_TRUE(fresh.write_entry("PL", players));
  // The log is not cleared in between, so this covers both folders. The second store has no fixed
  // clock, so a set-aside there would not carry the known name.
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  EXPECT_FALSE(fs::exists(file("save.db.foreign.1700000000")));
}

// A file size limit stands in for a full disk: the journal's index file cannot grow, as on a
// disk with a few KB left.
TEST_F(ForeignFileTest, WithNoRoomTheSaveLoadsForReadingAndTheNextSavePointWritesIt) {
  write_players_save();
  const SaveBytes next = catalogue(5);
  // The limit holds for a whole process, so it is set in a child. The child reports the first step
  // that failed as its exit code, which the message below translates.
  const int outcome = zr_test::run_in_child([&] {
    // SQLite grows the journal's index file in steps of 32 KB, so a limit of 16 KB stops the very
    // first one. Reading files that are already larger is not affected.
    const auto room = zr_test::limit_file_size(16 * 1024);
    if (!room) return 10;
    LogCapture child_log;
    SaveStore store(folder.path(), [] { return kNow; });
    if (!store.is_open()) return 11;
    if (store.read_entry("PL") != players) return 12;
    // Exactly one error so far: opening reports the full disk, and reading the entry adds nothing
    // to it.
    if (child_log.count(LogLevel::Error) != 1 || !child_log.contains(LogLevel::Error, "disk full")) return 13;
    if (store.write_entry("PL", next)) return 14;
    if (!child_log.contains(LogLevel::Error, "cannot write entry \"PL\"") ||
        !child_log.lines().back().text.ends_with("the previous entry is kept, and the next save point tries again"))
      return 15;
    if (child_log.lines().back().text.find("disk full") == std::string::npos) return 16;
    if (!zr_test::lift_file_size_limit(*room)) return 17;
    // The same store object is used after the limit is lifted: saving has to recover while the
    // game runs, without a restart.
    if (!store.write_entry("PL", next)) return 18;
    if (store.read_entry("PL") != next) return 19;
    return 0;
  });
  EXPECT_EQ(outcome, 0) << "10 no limit, 11 not open, 12 save not read, 13 no disk-full line, 14 write passed, "
                           "15/16 no disk-full write line, 17 no room again, 18/19 the retry did not save";
  auto store = open_store();
  EXPECT_EQ(store->read_entry("PL"), next);
  // A full disk must not be taken for damage, which would move a good save out of the way.
  EXPECT_FALSE(fs::exists(file("save.db.damaged.1700000000")));
}

}  // namespace
