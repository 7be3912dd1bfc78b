// The SQLite save store: entries replaced whole, damaged entries and files kept aside, preferences,
// refused names, and failures (read-only folder, full disk, unusable folder) that lose nothing.
#include "platform/device/Log.h"
#include "platform/storage/SaveFolder.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SqliteDatabase.h"
#include "tests/storage/CatalogueEntry.h"
#include "tests/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace platform;
using zr_test::read_file;
using zr_test::write_file;

namespace {

// The clock value given to the stores, so that set-aside names can be foretold.
constexpr std::int64_t kNow = 1700000000;
// The name a damaged "PL" gets: the entry name, ".damaged." and the time. It has to carry the same
// number as kNow.
const std::string kAside = "PL.damaged.1700000000";

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log::set_stderr(false); }
  // The switch lives in the namespace `log`, outside the fixture, so it would stay off for later
  // tests if it were not turned on again.
  void TearDown() override { log::set_stderr(true); }

  // By pointer, so that a test can close the store by leaving a scope and then open the same
  // folder with a new one.
  std::unique_ptr<SaveStore> open_store() {
    return std::make_unique<SaveStore>(folder.path(), [] { return kNow; });
  }
  std::filesystem::path db_file() const { return folder.path() / "save.db"; }

  SaveBytes catalogue(std::uint32_t generation, int levels = 100) {
    zr_test::CatalogueShape shape;
    shape.levels = levels;
    return zr_test::write_catalogue(shape, generation);
  }

  // The decoder handed to load_entry. It drops the catalogue, because the tests look at the
  // outcome that load_entry reports; damaged bytes make the reader throw.
  static void decode_catalogue(SaveReader& r) { zr_test::read_catalogue(r); }

  zr_test::ScratchFolder folder{zr_test::ScratchReach::Everyone};  // the read-only case's child gets in
  LogCapture log;
};

}  // namespace

TEST_F(SaveStoreTest, EntryIsReplacedWholeAndOutlivesTheStore) {
  const SaveBytes big = catalogue(1);
  // Three levels after a hundred: a shorter entry over a longer one would show remains of the old
  // bytes if it were not replaced whole.
  const SaveBytes small = catalogue(2, 3);
  {
    auto store = open_store();
    ASSERT_TRUE(store->is_open());
    EXPECT_FALSE(store->read_entry("PL"));
    ASSERT_TRUE(store->write_entry("PL", big));
    EXPECT_EQ(store->read_entry("PL"), big);
    ASSERT_TRUE(store->write_entry("PL", small));
    ASSERT_TRUE(store->write_entry("empty", {}));
  }
  auto store = open_store();
  EXPECT_EQ(store->read_entry("PL"), small);
  // An entry of no bytes is still an entry: it reads back as empty bytes, whereas a missing name
  // gives no value at all.
  EXPECT_EQ(store->read_entry("empty"), SaveBytes{});
  EXPECT_EQ(store->entry_names(), (std::vector<std::string>{"PL", "empty"}));
  EXPECT_EQ(store->load_entry("PL", decode_catalogue), EntryLoad::Loaded);
  EXPECT_EQ(store->load_entry("other", decode_catalogue), EntryLoad::Missing);
  // A missing entry is the normal state at a first run, so neither reading nor loading one may
  // write a line.
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SaveStoreTest, MissingFolderIsCreated) {
  // Two levels are missing here, so the parent folder has to be made as well.
  const std::filesystem::path nested = folder.path() / "data" / "zadarevu";
  SaveStore store(nested);
  EXPECT_TRUE(store.is_open());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "save.db"));
  EXPECT_TRUE(store.write_entry("PL", catalogue(1, 2)));
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SaveStoreTest, CopyKeepsTheOldEntryBeforeItIsOverwritten) {
  auto store = open_store();
  const SaveBytes v1 = catalogue(1, 5);
  const SaveBytes v2 = catalogue(2, 5);
  ASSERT_TRUE(store->write_entry("PL", v1));
  // The copy holds the bytes as they are now. The later write to "PL" must leave it alone, which
  // the two reads after it show.
  EXPECT_TRUE(store->copy_entry("PL", "PL.before-0.002"));
  ASSERT_TRUE(store->write_entry("PL", v2));
  EXPECT_EQ(store->read_entry("PL.before-0.002"), v1);
  EXPECT_EQ(store->read_entry("PL"), v2);
  // Copying over an existing name replaces it; a missing source copies nothing and is no failure.
  EXPECT_TRUE(store->copy_entry("PL", "PL.before-0.002"));
  EXPECT_EQ(store->read_entry("PL.before-0.002"), v2);
  EXPECT_FALSE(store->copy_entry("nothing", "PL"));
  EXPECT_EQ(store->read_entry("PL"), v2);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SaveStoreTest, DamagedEntriesAreSetAsideAndReportedAsNoUsableEntry) {
  const SaveBytes good = catalogue(7, 10);
  struct Case {
    const char* name;
    SaveBytes bytes;
    const char* reason;
  };
  SaveBytes bad_version = good;
  // Byte 0 of an entry is its format version and byte 1 the tag of its first value, so these two
  // changes make different checks fail.
  bad_version[0] = 9;
  SaveBytes bad_tag = good;
  bad_tag[1] = 0x42;
  SaveBytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  SaveBytes left_over = good;
  // The two extra bytes form a valid value, a bool tag and a 1. No read of a value trips over
  // them, so it takes the check for the end of the entry to notice.
  left_over.insert(left_over.end(), {1, 1});
  const Case cases[] = {
      {"bad version", bad_version, "found version 9"},
      {"bad tag", bad_tag, "found unknown tag"},
      {"truncated", truncated, "the entry ends"},
      {"empty", {}, "the entry is empty"},
      {"bytes left over", left_over, "expected the end of the entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zr_test::ScratchFolder own;
    SaveStore store(own.path(), [] { return kNow; });
    // write_entry takes the bytes as they are, even none at all. Damage comes to light when
    // load_entry runs the decoder.
    ASSERT_TRUE(store.write_entry("PL", c.bytes));
    log.clear();

    // When the decoder fails, the entry moves to the aside name: gone under "PL", with the same
    // bytes under kAside. It takes one call to do both, as the checks below show.
    EXPECT_EQ(store.load_entry("PL", decode_catalogue), EntryLoad::SetAside);
    EXPECT_FALSE(store.has_entry("PL"));
    EXPECT_EQ(store.read_entry(kAside), c.bytes) << "kept byte for byte";
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    const std::string line = log.lines().front().text;
    EXPECT_NE(line.find("entry \"PL\" cannot be read"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find(kAside), std::string::npos) << line;

    // Like a first run from then on, and the next save starts a good entry beside the damaged one.
    EXPECT_EQ(store.load_entry("PL", decode_catalogue), EntryLoad::Missing);
    ASSERT_TRUE(store.write_entry("PL", good));
    EXPECT_EQ(store.load_entry("PL", decode_catalogue), EntryLoad::Loaded);
    // Still the one line from the damage: the load that found nothing, the write and the good load
    // added no error.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
  }
}

TEST_F(SaveStoreTest, SecondDamageInTheSameSecondKeepsBoth) {
  auto store = open_store();
  // One-byte entries with different values, enough to tell the two set-aside copies apart.
  ASSERT_TRUE(store->write_entry("PL", SaveBytes{9}));
  EXPECT_EQ(store->set_aside("PL", "first"), kAside);
  ASSERT_TRUE(store->write_entry("PL", SaveBytes{8}));
  // The clock has not moved, so the first name is taken. The ".2" keeps the second copy from
  // replacing the first.
  EXPECT_EQ(store->set_aside("PL", "second"), kAside + ".2");
  EXPECT_EQ(store->read_entry(kAside), SaveBytes{9});
  EXPECT_EQ(store->read_entry(kAside + ".2"), SaveBytes{8});
  // The call before moved "PL" away, so there is nothing left to set aside and no name to return.
  EXPECT_EQ(store->set_aside("PL", "gone"), std::nullopt);
}

TEST_F(SaveStoreTest, DamagedFilesAreMovedAsideAndAFreshOneStarted) {
  // A real save file to damage: a catalogue big enough to spill onto overflow pages.
  SaveBytes real_file;
  {
    zr_test::ScratchFolder scratch;
    {
      SaveStore store(scratch.path());
      ASSERT_TRUE(store.write_entry("PL", catalogue(1)));
    }
    // Read after the store has closed, when SQLite has folded the journal into save.db. Before
    // that the file could lack most of the entry.
    real_file = read_file(scratch.path() / "save.db");
    // The damage below reaches up to byte 36867, so the file has to be larger than that for the
    // offsets to lie inside it.
    ASSERT_GT(real_file.size(), 100000u);
  }
  // A fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 rng(5);
  SaveBytes noise(4096);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  const std::string text = "this is not a save database, just a note someone left here\n";
  SaveBytes schema_damaged = real_file;
  // SQLite's file header takes the first 100 bytes and stays intact, so the file still looks like
  // a database. The damage starts right behind it, where the first page holds the root of the
  // schema table.
  for (std::size_t i = 100; i < 1100; ++i) schema_damaged[i] = 0xab;
  SaveBytes pages_damaged = real_file;
  // XOR with a value other than zero changes each byte it touches. The range is bytes 12288 to
  // 32767, five whole pages of 4096.
  for (std::size_t i = 4096 * 3; i < 4096 * 8; ++i) pages_damaged[i] ^= 0x5a;
  const SaveBytes truncated(real_file.begin(), real_file.begin() + static_cast<std::ptrdiff_t>(real_file.size() / 2));
  // An overflow page of the entry pointing past the end of the file: SQLite opens it, and only its
  // integrity check finds the fault, in many lines.
  SaveBytes chain_broken = real_file;
  const std::size_t overflow_page = 4096 * 9;
  // The first four bytes of an overflow page are the number of the next page, high byte first.
  // They become 00 00 7f ff, page 32767, which would lie about 134 MB into the file.
  for (std::size_t i = 0; i < 4; ++i) chain_broken[overflow_page + i] = i == 2 ? 0x7f : (i == 3 ? 0xff : 0);

  struct Case {
    const char* name;
    SaveBytes bytes;
  };
  const Case cases[] = {
      {"text file", SaveBytes(text.begin(), text.end())},
      {"random bytes", noise},
      {"damaged schema page", schema_damaged},
      {"damaged data pages", pages_damaged},
      {"truncated file", truncated},
      {"broken page chain", chain_broken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zr_test::ScratchFolder own;
    const auto file = own.path() / "save.db";
    write_file(file, c.bytes);
    log.clear();
    {
      SaveStore store(own.path(), [] { return kNow; });
      ASSERT_TRUE(store.is_open());
      // Looked at while the store is open: the damaged file is already out of the way, and the
      // store works on a new save.db.
      EXPECT_EQ(read_file(own.path() / "save.db.damaged.1700000000"), c.bytes) << "kept byte for byte";
      ASSERT_EQ(log.count(LogLevel::Error), 1u);
      const std::string line = log.lines().front().text;
      EXPECT_NE(line.find("is not a usable save database"), std::string::npos) << line;
      EXPECT_NE(line.find("save.db.damaged.1700000000"), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
      EXPECT_TRUE(store.entry_names().empty());
      EXPECT_EQ(store.load_entry("PL", decode_catalogue), EntryLoad::Missing);
      EXPECT_TRUE(store.write_entry("PL", catalogue(2, 4)));
    }
    // The log is not cleared before this second open, so the count of 1 below also says that
    // reopening the fresh file added no error.
    SaveStore again(own.path(), [] { return kNow; });
    EXPECT_EQ(again.read_entry("PL"), catalogue(2, 4));
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << "the fresh file is sound";
  }
}

TEST_F(SaveStoreTest, PreferencesRoundTripBesideTheEntries) {
  {
    auto store = open_store();
    EXPECT_FALSE(store->has("BuildVersion"));
    EXPECT_EQ(store->get_float("BuildVersion"), 0.0f) << "absent reads as 0";
    EXPECT_EQ(store->get_int("FirstPlay"), 0);
    EXPECT_EQ(store->get_int("FirstPlay", -1), -1);
    ASSERT_TRUE(store->set_float("BuildVersion", 0.001f));
    ASSERT_TRUE(store->set_int("FirstPlay", 0));
    // Overwrites the 0 set just before, so reading 1 later shows that a second write to a key
    // replaces the first.
    ASSERT_TRUE(store->set_int("FirstPlay", 1));
    ASSERT_TRUE(store->set_int("Low", std::numeric_limits<std::int32_t>::min()));
    // Uses the same name as the entry written next, with another kind of value, so a mix-up of
    // keys and entries would show in one of the two.
    ASSERT_TRUE(store->set_float("PL", -2.5f));
    ASSERT_TRUE(store->write_entry("PL", SaveBytes{1}));
  }
  auto store = open_store();
  EXPECT_TRUE(store->has("BuildVersion"));
  // Compared exactly: the first-run set-up tests the stored version for equality.
  EXPECT_EQ(store->get_float("BuildVersion"), 0.001f);
  EXPECT_EQ(store->get_int("FirstPlay"), 1);
  EXPECT_EQ(store->get_int("Low"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->get_float("PL"), -2.5f);
  EXPECT_EQ(store->read_entry("PL"), SaveBytes{1}) << "keys and entry names live apart";
  // Checked before the wrong-kind reads below, so that the two warnings counted there belong to
  // those two reads.
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);

  // A key read as the other kind gives the fallback and says so.
  EXPECT_EQ(store->get_int("BuildVersion", 7), 7);
  EXPECT_EQ(store->get_float("FirstPlay", 0.5f), 0.5f);
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "preference \"BuildVersion\" holds a number"));
}

TEST_F(SaveStoreTest, BadNamesAreRefusedAndNeverReachTheDatabase) {
  auto store = open_store();
  ASSERT_TRUE(store->write_entry("PL", SaveBytes{1, 2}));
  ASSERT_TRUE(store->set_int("FirstPlay", 1));
  // Empty, with quotes and spaces, with slashes, with a line break, one character over the limit
  // of 128, and with a zero byte inside. The last one is given its length of 3, since a plain
  // literal would end after the "P" and be a valid name.
  const std::string names[] = {"",     "PL'; DROP TABLE entries; --", "../save",
                               "PL\n", std::string(129, 'a'),         std::string("P\0L", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    log.clear();
    EXPECT_FALSE(store->write_entry(name, SaveBytes{3}));
    EXPECT_FALSE(store->read_entry(name));
    EXPECT_FALSE(store->set_int(name, 2));
    EXPECT_EQ(store->get_int(name, 5), 5);
    EXPECT_FALSE(store->copy_entry("PL", name));
    // One line for each of the five refused calls above: write, read, set, get and copy.
    EXPECT_EQ(log.count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "save: refused entry name"));
    // The refused names hold a line break and a zero byte. Logged as they are, the first would
    // split the line in two.
    for (const LogLine& l : log.lines())
      for (const char ch : l.text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "only printable text is logged";
  }
  EXPECT_EQ(store->entry_names(), std::vector<std::string>{"PL"});
  EXPECT_EQ(store->read_entry("PL"), (SaveBytes{1, 2}));
  EXPECT_EQ(store->get_int("FirstPlay"), 1);
  // 128 characters pass where 129 failed above, which pins the limit from both sides.
  EXPECT_TRUE(store->write_entry(std::string(128, 'a'), SaveBytes{4})) << "the longest name allowed";
}

TEST_F(SaveStoreTest, ReadOnlyFolderFailsTheWriteAndKeepsTheOldEntry) {
  const SaveBytes old_entry = catalogue(1, 20);
  {
    auto store = open_store();
    ASSERT_TRUE(store->write_entry("PL", old_entry));
  }
  // Leaves the file at 0444. Group and others keep the right to read, because the child may run as
  // another user and still has to load the entry.
  std::filesystem::permissions(db_file(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  // Leaves the folder at 0555. The file's mode alone would not be enough, since SQLite creates its
  // journal files in the folder.
  std::filesystem::permissions(folder.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const int outcome = zr_test::run_in_child([&] {
    // Root is not bound by permission bits, so the writes would go through. Rights are given up in
    // the child because the parent still needs its own to restore the folder.
    if (!zr_test::drop_root()) return 10;
    LogCapture child_log;
    SaveStore store(folder.path(), [] { return kNow; });
    if (!child_log.contains(LogLevel::Error, "cannot be written")) return 15;
    // The store reports at opening that it cannot write, yet it still has to serve what is there.
    if (store.read_entry("PL") != old_entry) return 16;
    if (store.write_entry("PL", catalogue(2, 20))) return 11;
    if (!child_log.contains(LogLevel::Error, "cannot write entry \"PL\"")) return 12;
    if (!child_log.contains(LogLevel::Error, "the previous entry is kept")) return 13;
    if (store.set_int("FirstPlay", 1)) return 14;
    return 0;
  });
  EXPECT_EQ(outcome, 0) << "10 no drop, 11 write passed, 12/13 no write error line, 14 preference write passed, "
                           "15 no open error line, 16 old entry not readable";
  // Adds the write bits back, so that the store below can open normally and the scratch folder can
  // be removed at the end.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  std::filesystem::permissions(db_file(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  auto store = open_store();
  EXPECT_EQ(store->read_entry("PL"), old_entry);
  EXPECT_EQ(store->entry_names(), std::vector<std::string>{"PL"}) << "nothing was set aside";
  // A save that cannot be written is not a damaged one, so it must not be moved aside.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "save.db.damaged.1700000000"));
}

TEST_F(SaveStoreTest, FullDiskFailsTheWriteAndKeepsTheOldEntry) {
  const SaveBytes old_entry = catalogue(1, 2);
  const SaveBytes big = catalogue(2);
  {
    auto store = open_store();
    ASSERT_TRUE(store->write_entry("PL", old_entry));
  }
  // A file size limit stands in for a full disk: writes past it fail as they would on one.
  constexpr rlim_t kLimit = 48 * 1024;
  // The new entry is over 98304 bytes, so it cannot fit under the limit.
  ASSERT_GT(big.size(), 2 * kLimit);
  const int outcome = zr_test::run_in_child([&] {
    if (!zr_test::limit_file_size(kLimit)) return 10;
    LogCapture child_log;
    SaveStore store(folder.path(), [] { return kNow; });
    if (!store.is_open()) return 11;
    if (store.write_entry("PL", big)) return 12;
    if (!child_log.contains(LogLevel::Error, "cannot write entry \"PL\"")) return 13;
    // Read through the same store after the failed write: whatever part of the new entry got out
    // must not show.
    if (store.read_entry("PL") != old_entry) return 14;
    return 0;
  });
  EXPECT_EQ(outcome, 0) << "10 no limit, 11 not open, 12 write passed, 13 no error line, 14 old entry lost";
  auto store = open_store();
  EXPECT_EQ(store->read_entry("PL"), old_entry);
  EXPECT_TRUE(store->write_entry("PL", big)) << "with room again the save goes through";
  EXPECT_EQ(store->read_entry("PL"), big);
}

TEST_F(SaveStoreTest, FolderThatCannotBeMadeLeavesTheGameGoingWithoutSaving) {
  // A plain file where the parent folder should be. No folder can be made below it even by root,
  // so the test needs neither changed rights nor a child process.
  const auto blocker = folder.path() / "file";
  write_file(blocker, {1, 2, 3});
  SaveStore store(blocker / "save");
  EXPECT_FALSE(store.is_open());
  EXPECT_TRUE(log.contains(LogLevel::Error, "cannot create the save folder"));
  EXPECT_FALSE(store.write_entry("PL", SaveBytes{1}));
  EXPECT_TRUE(log.contains(LogLevel::Error, "no save database is open"));
  EXPECT_FALSE(store.read_entry("PL"));
  // With no database open this counts as missing, not unreadable. The game can start as at a first
  // run, and no entry can be overwritten because the writes fail as well.
  EXPECT_EQ(store.load_entry("PL", decode_catalogue), EntryLoad::Missing);
  EXPECT_EQ(store.get_int("FirstPlay"), 0);
  EXPECT_EQ(read_file(blocker), (SaveBytes{1, 2, 3}));
}

TEST(SaveFolder, CommandLineThenEnvironmentThenXdgRules) {
  // Copies the value into a string, because the pointer from getenv may no longer hold after
  // setenv or unsetenv.
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  // A variable that was not set is removed again, not set to an empty value, which would be a
  // different state.
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) {
      ::setenv(name, v->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  const auto save_dir = keep("ZR_SAVE_DIR");
  const auto xdg = keep("XDG_DATA_HOME");
  const auto home = keep("HOME");

  ::setenv("ZR_SAVE_DIR", "/tmp/zr-env", 1);
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  ::setenv("HOME", "/home/player", 1);
  // The sources are taken away one by one from here on, so that each check shows the next in line:
  // the argument, ZR_SAVE_DIR, XDG_DATA_HOME, and at last HOME.
  EXPECT_EQ(default_save_folder("/given"), "/given");
  EXPECT_EQ(default_save_folder(), "/tmp/zr-env");
  ::unsetenv("ZR_SAVE_DIR");
  EXPECT_EQ(default_save_folder(), "/xdg/zadarevu");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  // A relative XDG_DATA_HOME counts as not set, so the result is the same as after the variable is
  // removed below.
  EXPECT_EQ(default_save_folder(), "/home/player/.local/share/zadarevu");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(default_save_folder(), "/home/player/.local/share/zadarevu");

  // The checks above are EXPECTs, which carry on after a failure, so the environment is put back
  // even when one of them fails.
  restore("ZR_SAVE_DIR", save_dir);
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

TEST_F(SaveStoreTest, ReadFailureWhileRunningIsUnreadableNotMissing) {
  // A read that fails in the database must not look like a first run: a first run saves fresh
  // data, which would overwrite the player's entry. Another program breaking the table while the
  // game runs is one such failure.
  auto store = open_store();
  ASSERT_TRUE(store->write_entry("PL", catalogue(1)));
  // A second connection renames the table while the store has the database open, and closes when
  // the statement ends. The next query of the store meets the changed schema and finds no table
  // "entries".
  ASSERT_NO_THROW(platform::SqliteDatabase(db_file(), platform::SqliteDatabase::Mode::ReadWrite)
                      .exec("ALTER TABLE entries RENAME TO moved"));
  EXPECT_EQ(store->load_entry("PL", decode_catalogue), EntryLoad::Unreadable);
  EXPECT_TRUE(log.contains(LogLevel::Error, "cannot read entry"));
}
