// First run, second start, a changed build version, data deletion: what GameSetup loads, creates,
// saves and keeps aside.
#include "game/state/GameSetup.h"
#include "platform/storage/SqliteDatabase.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/RunInChild.h"

#include <string>
#include <vector>

namespace game {
namespace {

using platform::LogLevel;

class GameSetupTest : public test::SetupFixture {
 protected:
  // One start of the game: a GameSetup in a fresh scene object, run to its Start.
  GameSetup& start(float version = GameSetup::kDefaultBuildVersion, bool deleteData = false) {
    GameSetup& setup = world().create("GameSetup").add_component<GameSetup>();
    setup.buildVersion = version;
    setup.DeleteData = deleteData;
    run_frames(1);
    return setup;
  }
  // The hints of an entry, read back through the game's own decoder.
  std::int32_t hints_in(const std::string& entry) {
    const auto bytes = store().read_entry(entry);
    return bytes ? DataManager::Decode(*bytes).availableHints : -1;
  }
  // A player who has played: progress and hints that a version change must not destroy.
  void play_a_little() {
    GameManager::AA().availableHints = 9;
    GameManager::AA().levelProps.push_back({0, 3, 5, 5, 1.0f, 1.0f, true, true});
    ASSERT_TRUE(DataManager::Save());
  }
};

TEST_F(GameSetupTest, FirstRunCreatesTheCatalogueTheHintsAndTheSave) {
  const GameSetup& setup = start();
  EXPECT_EQ(setup.outcome(), GameSetup::Outcome::Created);
  const GameAA& aa = GameManager::AA();
  ASSERT_EQ(aa.levels.size(), 100u);
  EXPECT_EQ(aa.levels[99], Level{});
  EXPECT_EQ(aa.availableHints, 3);
  EXPECT_EQ(aa.language, "English");
  EXPECT_TRUE(aa.levelProps.empty());
  EXPECT_TRUE(store().has_entry("PL"));
  EXPECT_EQ(store().get_float("BuildVersion"), 0.001f);
  EXPECT_FALSE(setup.keptAs().has_value());
  EXPECT_EQ(store().entry_names(), std::vector<std::string>{"PL"});  // nothing to keep aside on a first run
  EXPECT_EQ(log_.count(LogLevel::Warning) + log_.count(LogLevel::Error), 0u);
}

TEST_F(GameSetupTest, FirstRunTakesTheLanguageFromTheDevice) {
  struct Case {
    const char* locale;
    const char* stored;
  };
  const Case cases[] = {
      {"sv_SE.UTF-8", "English"}, {"pt", "Portuguese"},       {"pt_BR.UTF-8", "Portuguese"}, {"ar_EG", "Arabic"},
      {"zh", "Chinese"},          {"zh_CN.UTF-8", "English"}, {"zh-Hant-TW", "English"},     {"ja_JP", "Japanese"},
      {"ko_KR", "Korean"},        {"ru_RU", "Russian"},       {"fr_CA", "French"},           {"de_AT", "German"},
      {"it_IT", "Italian"},       {"es_MX", "Spanish"},       {"en_US", "English"},          {"C", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    engine().device().set_locale(c.locale);
    start(GameSetup::kDefaultBuildVersion, true);
    EXPECT_EQ(GameManager::AA().language, c.stored);
    // The interface follows at once, so the intro's own texts are in the player's language.
    EXPECT_EQ(engine().text().language(), c.stored);
  }
}

TEST_F(GameSetupTest, SecondStartLoadsTheSaveAndCreatesNothing) {
  start();
  play_a_little();
  restart_game();
  engine().device().set_locale("ru_RU");  // a new device language does not override the saved one

  const GameSetup& setup = start();
  EXPECT_EQ(setup.outcome(), GameSetup::Outcome::Loaded);
  EXPECT_EQ(GameManager::AA().availableHints, 9);
  EXPECT_EQ(GameManager::AA().levelProps.size(), 1u);
  EXPECT_EQ(GameManager::AA().language, "English");
  EXPECT_EQ(GameManager::AA().levels.size(), 100u);
  EXPECT_EQ(store().entry_names(), std::vector<std::string>{"PL"});
}

TEST_F(GameSetupTest, ALanguageAskedForOnTheCommandLinePlaysOverTheSavedOne) {
  start();
  play_a_little();
  restart_game();
  engine().device().override_interface_language("Japanese");  // zadarevu --language Japanese
  const GameSetup& setup = start();
  EXPECT_EQ(setup.outcome(), GameSetup::Outcome::Loaded);
  EXPECT_EQ(GameManager::AA().language, "Japanese");
  EXPECT_EQ(engine().text().language(), "Japanese");
  EXPECT_EQ(GameManager::AA().availableHints, 9) << "the rest of the save is as it was";
}

TEST_F(GameSetupTest, ChangedVersionKeepsTheOldEntryAsideBeforeCreatingFreshData) {
  start(0.001f);
  play_a_little();
  restart_game();

  const GameSetup& setup = start(0.002f);
  EXPECT_EQ(setup.outcome(), GameSetup::Outcome::Created);
  EXPECT_EQ(setup.keptAs(), "PL.before-0.001");
  EXPECT_EQ(GameManager::AA().availableHints, 3);
  EXPECT_TRUE(GameManager::AA().levelProps.empty());
  EXPECT_EQ(hints_in("PL"), 3);
  EXPECT_EQ(hints_in("PL.before-0.001"), 9);  // the player's progress is still there
  EXPECT_EQ(store().get_float("BuildVersion"), 0.002f);
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "build version changed from 0.001 to 0.002"));
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "kept as PL.before-0.001"));

  // The next start with the new version loads the fresh data and keeps nothing more aside.
  restart_game();
  EXPECT_EQ(start(0.002f).outcome(), GameSetup::Outcome::Loaded);
  EXPECT_EQ(store().entry_names().size(), 2u);
}

TEST_F(GameSetupTest, DeleteDataCreatesFreshDataAtEveryStartAndKeepsEachOldEntry) {
  start();
  play_a_little();
  restart_game();
  EXPECT_EQ(start(0.001f, true).keptAs(), "PL.before-0.001");
  GameManager::AA().availableHints = 5;
  ASSERT_TRUE(DataManager::Save());
  restart_game();
  const GameSetup& again = start(0.001f, true);

  EXPECT_EQ(again.outcome(), GameSetup::Outcome::Created);
  EXPECT_EQ(again.keptAs(), "PL.before-0.001-2");  // the first copy is not overwritten
  EXPECT_EQ(hints_in("PL.before-0.001"), 9);
  EXPECT_EQ(hints_in("PL.before-0.001-2"), 5);
  EXPECT_EQ(GameManager::AA().availableHints, 3);
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "data deletion is switched on"));
}

TEST_F(GameSetupTest, FreshDataStartsFromADefaultRecordNotFromWhatTheRunHeld) {
  start();
  GameManager::AA().levels.resize(7);
  GameManager::AA().currentLevelID = 4;
  GameManager::AA().sfxOnOff = false;
  start(0.001f, true);
  EXPECT_EQ(GameManager::AA().levels.size(), 100u);
  EXPECT_EQ(GameManager::AA().currentLevelID, 0);
  EXPECT_TRUE(GameManager::AA().sfxOnOff);
}

TEST_F(GameSetupTest, StoredVersionWithoutAReadableEntryCreatesFreshData) {
  store().set_float("BuildVersion", 0.001f);  // the entry itself is gone (cleared by hand)
  EXPECT_EQ(start().outcome(), GameSetup::Outcome::Created);
  EXPECT_EQ(GameManager::AA().levels.size(), 100u);
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "no readable save entry PL"));

  // A damaged entry: the store moves it aside, the set-up starts again with fresh data.
  ASSERT_TRUE(store().write_entry("PL", std::vector<std::uint8_t>{1, 2, 3}));
  restart_game();
  EXPECT_EQ(start().outcome(), GameSetup::Outcome::Created);
  EXPECT_EQ(GameManager::AA().availableHints, 3);
  EXPECT_TRUE(store().has_entry("PL"));
  EXPECT_EQ(store().entry_names().size(), 2u);  // PL and the damaged copy
}

TEST_F(GameSetupTest, EntryWithoutVersionIsKeptAsideUnderNone) {
  // A save whose preferences were cleared: the entry is there, the version is not.
  GameManager::AA().availableHints = 6;
  ASSERT_TRUE(DataManager::Save());
  GameManager::AA(GameAA{});
  EXPECT_EQ(start().keptAs(), "PL.before-none");
  EXPECT_EQ(hints_in("PL.before-none"), 6);
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "no build version is stored"));
}

TEST_F(GameSetupTest, NoFreeAsideNameKeepsPlayingTheOldData) {
  start();
  play_a_little();
  ASSERT_TRUE(store().copy_entry("PL", "PL.before-0.001"));
  for (int n = 2; n <= GameSetup::kMaxAsideCopies; ++n)
    ASSERT_TRUE(store().copy_entry("PL", "PL.before-0.001-" + std::to_string(n)));
  restart_game();

  const GameSetup& setup = start(0.002f);
  EXPECT_EQ(setup.outcome(), GameSetup::Outcome::KeptOld);
  EXPECT_EQ(GameManager::AA().availableHints, 9);
  EXPECT_EQ(hints_in("PL"), 9);
  EXPECT_EQ(store().get_float("BuildVersion"), 0.001f);  // so the next start tries again
  EXPECT_TRUE(log_.contains(LogLevel::Error, "could not keep save entry PL aside"));
}

TEST_F(GameSetupTest, SaveTheDatabaseCannotReadIsNeverSavedOver) {
  start(0.001f);
  play_a_little();
  // Another program breaks the table while the game runs: reads fail, the entry is still there.
  const auto break_table = [&](const char* sql) {
    ASSERT_NO_THROW(platform::SqliteDatabase(store().file(), platform::SqliteDatabase::Mode::ReadWrite).exec(sql));
  };
  for (const float version : {0.001f, 0.002f}) {  // the same version (load) and a new one (fresh data)
    SCOPED_TRACE(version);
    break_table("ALTER TABLE entries RENAME TO moved");
    const GameSetup& setup = start(version);
    EXPECT_EQ(setup.outcome(), GameSetup::Outcome::Unsaved);
    EXPECT_EQ(GameManager::AA().levels.size(), 100u);  // the run goes on
    EXPECT_FALSE(DataManager::Save());
    EXPECT_TRUE(log_.contains(LogLevel::Error, "saves nothing over it"));
    break_table("ALTER TABLE moved RENAME TO entries");
    EXPECT_EQ(hints_in("PL"), 9);
    EXPECT_EQ(store().get_float("BuildVersion"), 0.001f);
    restart_game();
  }
}

// A file size limit stands in for a disk with a few KB left: the save cannot be opened for
// writing, and the game plays it all the same rather than fresh data.
TEST_F(GameSetupTest, OnAFullDiskTheSaveIsPlayedAndSavedOnceThereIsRoom) {
  start();
  play_a_little();
  DataManager::SetStore(nullptr);
  store_.reset();  // the game has closed
  const int outcome = zr_test::run_in_child([&] {
    const auto room = zr_test::limit_file_size(16 * 1024);
    if (!room) return 10;
    restart_game();
    const GameSetup& setup = start();
    if (setup.outcome() != GameSetup::Outcome::Loaded || GameManager::AA().availableHints != 9) return 11;
    if (!log_.contains(LogLevel::Error, "disk full")) return 12;
    GameManager::AA().availableHints = 10;
    if (DataManager::Save()) return 13;
    if (!zr_test::lift_file_size_limit(*room)) return 14;
    if (!DataManager::Save()) return 15;
    return 0;
  });
  EXPECT_EQ(outcome, 0) << "10 no limit, 11 the save was not played, 12 no disk-full line, 13 saved on a full disk, "
                           "14 no room again, 15 the next save point did not save";
  restart_game();
  EXPECT_EQ(start().outcome(), GameSetup::Outcome::Loaded);
  EXPECT_EQ(GameManager::AA().availableHints, 10);
}

TEST_F(GameSetupTest, WithoutAStoreTheRunGoesOnWithFreshDataInMemory) {
  DataManager::SetStore(nullptr);
  EXPECT_EQ(start().outcome(), GameSetup::Outcome::Created);
  EXPECT_EQ(GameManager::AA().levels.size(), 100u);
  EXPECT_TRUE(log_.contains(LogLevel::Error, "no save store is open"));
}

}  // namespace
}  // namespace game
