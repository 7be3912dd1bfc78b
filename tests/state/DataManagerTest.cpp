// The save entry "PL": the fixed field order, a round trip of every saved field, a missing entry,
// damaged entries kept aside, and saves that cannot be made.
#include "game/state/DataManager.h"
#include "game/state/SaveRecords.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "tests/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

using platform::EntryLoad;
using platform::SaveBytes;
using platform::SaveStore;

constexpr std::int64_t kNow = 1700000000;
// The name a damaged entry is moved to, built from the same fixed time that the stores below get
// as their clock: PL.damaged.1700000000. With a real clock the tests could not predict it.
const std::string kAside = "PL.damaged." + std::to_string(kNow);

// A record in which every saved field differs from its default, with nested lists, absent and
// empty texts, and the unsaved fields set too.
GameAA filled_record(platform::World& world) {
  GameAA aa;
  aa.isGameOver = aa.isPathComplete = aa.theyCanMove = aa.theyMet = true;
  aa.showWin = aa.isDialogOn = aa.isHintMode = aa.isStarMode = true;
  aa.currentLevelStars = 11;
  aa.totalMedals = 12;
  aa.totalStars = -13;
  aa.totalLevels = 100;
  aa.currentHintID = 2;
  aa.availableHints = std::numeric_limits<std::int32_t>::max();
  Level first;
  first.name = "Level2-0";
  first.tiles = {{TileType::StartDown, {0.1f, 0.0f, -2.75f}, false, false, false, false},
                 {TileType::Slot, {1.0f, 0.0f, 0.0f}, true, true, true, true},
                 {TileType::BandaEmptyRight, {2.0f, 0.5f, 0.0f}, false, true, false, true},
                 {TileType::EndUp, {3.0f, 0.0f, 1e-7f}, true, false, true, false}};
  first.hints = {{MoveDir::Right}, {MoveDir::Down}, {MoveDir::Left}, {MoveDir::Up}};
  first.dialogs = {{Character::Zezad, DialogType::Big, DialogCounter::Delay, 4, "story_a"},
                   {Character::Dare, DialogType::Medium, DialogCounter::Step, 1, ""},
                   {Character::Dore, DialogType::Small, DialogCounter::Step, 0, std::nullopt}};
  first.targetMoves = 4;
  first.targetTime = 12.5f;
  first.camPosition = {1.0f, 9.5f, -4.0f};
  first.fieldOfView = 48.0f;
  first.fogDistance = {10.0f, 25.0f};
  first.isStarMode = true;
  first.isLiftOn = true;
  first.environment = EnvType::Environment15;
  aa.levels = {first, Level{}};  // the second level as the first run creates it: empty name, no lists
  aa.levelProps = {{0, 3, 9, 10, 1.5f, 2.5f, true, true}, {1, 0, 0, 0, 0.0f, 0.0f, true, false}};
  aa.currentLevelID = 1;
  aa.hints = 16;
  aa.moves = 7;
  aa.playedTime = 321.25f;
  aa.language = "Portuguese";
  aa.isPaused = aa.genuine = aa.sfxOnOff = aa.dialogsOnOff = aa.shadowOnOff = false;
  aa.supportsShadow = true;
  aa.adFree = aa.showGPS = false;

  // Not saved: these must come back as defaults.
  platform::GameObject& tile = world.create("StartDown");
  // Stands in for the board's tile descriptor; the record only holds the reference, never uses it.
  auto* descriptor = reinterpret_cast<NextTileManager*>(&tile);
  // Set so that the round trip can show these references being dropped. The tile belongs to the
  // world passed in, so that world has to outlive the record that holds them.
  aa.startTile = platform::Ref<NextTileManager>(tile.ref(), descriptor);
  aa.endTile = aa.startTile;
  aa.moveDir = MoveDir::Up;
  aa.liftOnOff = true;
  return aa;
}

// Each test gets a store of its own in a scratch folder, but the record behind GameManager::AA()
// and the store pointer in DataManager are shared by the whole process. SetUp and TearDown
// therefore reset both, so that no test sees what the one before it left.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    GameManager::AA(GameAA{});
    DataManager::SetStore(&store_);
  }
  void TearDown() override {
    DataManager::SetStore(nullptr);
    // A test may leave a record that refers to a tile in world_. Replacing it here, before the
    // members are destroyed, keeps that reference from outliving the world.
    GameManager::AA(GameAA{});
    platform::log::set_stderr(true);
  }

  test::ScratchFolder scratch_;
  // Declared after scratch_, because members are initialised in order and the store needs the
  // folder's path. The clock returns kNow at each call, which fixes the name of a damaged entry.
  SaveStore store_{scratch_.path(), [] { return kNow; }};
  platform::LogCapture log_;
  platform::World world_;
};

// Reads the bytes back value by value instead of through read_record: a field moved in both the
// writing and the reading code would still survive a round trip, but it fails here. An entry
// already saved can only be read in the order it was written.
TEST_F(DataManagerTest, EntryHoldsTheTwentyNineValuesInTheFixedOrder) {
  GameAA aa;
  // Distinct values, so a swapped pair of fields shows.
  aa.isGameOver = true;
  aa.theyCanMove = true;
  aa.isHintMode = true;
  aa.currentLevelStars = 1;
  aa.totalMedals = 2;
  aa.totalStars = 3;
  aa.totalLevels = 4;
  aa.currentHintID = 5;
  aa.availableHints = 6;
  aa.currentLevelID = 7;
  aa.hints = 8;
  aa.moves = 9;
  aa.playedTime = 10.5f;
  aa.language = "Russian";
  aa.genuine = false;
  aa.dialogsOnOff = false;
  aa.supportsShadow = true;
  aa.showGPS = false;
  aa.moveDir = MoveDir::Left;  // not saved
  aa.liftOnOff = true;         // not saved

  platform::SaveWriter counter;
  write_record(counter, aa);
  // 8 flags, 6 integers, 2 lists, 3 integers, 1 float, 1 text and 8 flags make 29. An empty list
  // still counts as one value, its length.
  EXPECT_EQ(counter.value_count(), 29u);

  const SaveBytes bytes = DataManager::Encode(aa);
  platform::SaveReader r(bytes);
  for (bool expected : {true, false, true, false, false, false, true, false}) EXPECT_EQ(r.read_bool(), expected);
  for (std::int32_t expected : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(r.read_int32(), expected);
  EXPECT_EQ(r.read_list_length(), 0u);  // levels
  EXPECT_EQ(r.read_list_length(), 0u);  // levelProps
  for (std::int32_t expected : {7, 8, 9}) EXPECT_EQ(r.read_int32(), expected);
  EXPECT_EQ(r.read_float(), 10.5f);
  EXPECT_EQ(r.read_text(), "Russian");
  for (bool expected : {true, false, true, false, true, true, true, false}) EXPECT_EQ(r.read_bool(), expected);
  // Nothing may follow: moveDir and liftOnOff were set above, and a value written for either would
  // be left over here.
  EXPECT_TRUE(r.at_end());
}

// Enum values are read back as plain integers, so this pins their numbers as well as the field
// order. Renumbering one of the values used here fails the test, as it would change what entries
// saved earlier mean.
TEST_F(DataManagerTest, LevelAndProgressRecordsKeepTheirFieldOrder) {
  Level level;
  level.name = "Level1-3";
  level.tiles = {{TileType::Robot, {1.0f, 2.0f, 3.0f}, true, false, true, false}};
  level.hints = {{MoveDir::Down}};
  level.dialogs = {{Character::Dare, DialogType::Big, DialogCounter::Delay, 6, std::nullopt}};
  level.targetMoves = 1;
  level.targetTime = 2.5f;
  level.camPosition = {4.0f, 5.0f, 6.0f};
  level.fieldOfView = 7.0f;
  level.fogDistance = {8.0f, 9.0f};
  level.isLiftOn = true;
  level.environment = EnvType::Environment3;
  platform::SaveWriter w;
  write_record(w, level);
  write_record(w, LevelProps{1, 2, 3, 4, 5.0f, 6.0f, true, false});
  const SaveBytes bytes = w.take();

  platform::SaveReader r(bytes);
  EXPECT_EQ(r.read_text(), "Level1-3");
  EXPECT_EQ(r.read_list_length(), 1u);
  EXPECT_EQ(r.read_int32(), 16);  // Robot
  EXPECT_EQ(r.read_vec3(), platform::Vec3(1.0f, 2.0f, 3.0f));
  for (bool expected : {true, false, true, false}) EXPECT_EQ(r.read_bool(), expected);
  EXPECT_EQ(r.read_list_length(), 1u);
  EXPECT_EQ(r.read_int32(), 3);  // Down
  EXPECT_EQ(r.read_list_length(), 1u);
  // Dare is 1, Big is 2, Delay is 1, and the 6 is the plain number given to the dialog above.
  for (std::int32_t expected : {1, 2, 1, 6}) EXPECT_EQ(r.read_int32(), expected);
  EXPECT_EQ(r.read_text(), std::nullopt);
  EXPECT_EQ(r.read_int32(), 1);
  EXPECT_EQ(r.read_float(), 2.5f);
  EXPECT_EQ(r.read_vec3(), platform::Vec3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(r.read_float(), 7.0f);
  EXPECT_EQ(r.read_vec2(), platform::Vec2(8.0f, 9.0f));
  EXPECT_FALSE(r.read_bool());
  EXPECT_TRUE(r.read_bool());
  EXPECT_EQ(r.read_int32(), 2);  // Environment3
  for (std::int32_t expected : {1, 2, 3, 4}) EXPECT_EQ(r.read_int32(), expected);
  EXPECT_EQ(r.read_float(), 5.0f);
  EXPECT_EQ(r.read_float(), 6.0f);
  EXPECT_TRUE(r.read_bool());
  EXPECT_FALSE(r.read_bool());
  EXPECT_TRUE(r.at_end());
}

// Goes through the shared record and the store, not just the encoder: save, wipe the record, load,
// then compare with a copy of the original whose unsaved fields are back at their defaults.
TEST_F(DataManagerTest, SaveAndLoadKeepEverySavedFieldAndResetTheOthers) {
  const GameAA original = filled_record(world_);
  ASSERT_TRUE(original.startTile);
  const SaveBytes bytes = DataManager::Encode(original);
  EXPECT_EQ(bytes.capacity(), bytes.size()) << "the entry's size is worked out ahead, so encoding never regrows";
  GameManager::AA(original);
  ASSERT_TRUE(DataManager::Save());

  // Without this wipe a Load that did nothing would still pass, as the record would already hold
  // the right values.
  GameManager::AA(GameAA{});
  ASSERT_EQ(DataManager::Load(), EntryLoad::Loaded);
  const GameAA& loaded = GameManager::AA();

  GameAA expected = original;
  expected.startTile = {};
  expected.endTile = {};
  expected.moveDir = MoveDir::None;
  expected.liftOnOff = false;
  EXPECT_TRUE(loaded.levels == expected.levels) << "levels, their tiles, hints and dialogs in order";
  EXPECT_TRUE(loaded.levelProps == expected.levelProps);
  EXPECT_TRUE(loaded == expected) << "some saved field changed on the way";
  EXPECT_FALSE(loaded.startTile);
  EXPECT_FALSE(loaded.endTile);
  EXPECT_EQ(loaded.moveDir, MoveDir::None);
  EXPECT_FALSE(loaded.liftOnOff);
  // Absent and empty texts stay apart.
  EXPECT_EQ(loaded.levels[0].dialogs[1].text, std::optional<std::string>(""));
  EXPECT_EQ(loaded.levels[0].dialogs[2].text, std::nullopt);
  EXPECT_EQ(loaded.levels[1].name, "");
  EXPECT_EQ(log_.count(platform::LogLevel::Error), 0u);
}

TEST_F(DataManagerTest, AbsentLanguageStaysAbsent) {
  GameAA aa;
  ASSERT_FALSE(aa.language);
  GameManager::AA(aa);
  ASSERT_TRUE(DataManager::Save());
  // Gives the field a value after the save, so Load has to clear it; a reader that skips an absent
  // text would leave English behind.
  GameManager::AA().language = "English";
  ASSERT_EQ(DataManager::Load(), EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().language, std::nullopt);
}

TEST_F(DataManagerTest, LoadWithoutAnEntryChangesNothing) {
  GameManager::AA(filled_record(world_));
  const GameAA before = GameManager::AA();
  // Having no entry yet is normal on a first start: Load returns Missing and, as the last check
  // shows, logs no error.
  EXPECT_EQ(DataManager::Load(), EntryLoad::Missing);
  EXPECT_TRUE(GameManager::AA() == before);
  EXPECT_TRUE(GameManager::AA().startTile) << "not even the unsaved fields";
  EXPECT_EQ(log_.count(platform::LogLevel::Error), 0u);
}

TEST_F(DataManagerTest, DamagedEntryIsKeptAsideAndTheRecordStaysAsItWas) {
  GameAA with_bad_tile;
  with_bad_tile.levels.resize(1);
  // Encode writes enum numbers unchecked, so an unknown value gets into the bytes and is only
  // caught on loading.
  with_bad_tile.levels[0].tiles = {tls{static_cast<TileType>(99)}};
  GameAA with_bad_environment;
  with_bad_environment.levels.resize(1);
  with_bad_environment.levels[0].environment = static_cast<EnvType>(-1);

  const SaveBytes good = DataManager::Encode(filled_record(world_));
  SaveBytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  SaveBytes longer = good;
  // A well-formed bool, tag and value, after the last field. It would decode without complaint on
  // its own, so it takes the check for left-over bytes to catch it.
  longer.insert(longer.end(), {static_cast<std::uint8_t>(platform::SaveTag::Bool), 1});
  SaveBytes other_version = good;
  // Byte 0 holds the format version and byte 1 the tag of the first value, which is why the next
  // case changes index 1.
  other_version[0] = platform::kSaveFormatVersion + 1;
  SaveBytes wrong_kind = good;
  wrong_kind[1] = static_cast<std::uint8_t>(platform::SaveTag::Int32);  // the first value should be a bool

  struct Case {
    const char* name;
    SaveBytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"garbage", {0xde, 0xad, 0xbe, 0xef}, "format version"},
      {"empty", {}, "empty"},
      {"cut in the middle", cut, ""},
      {"bytes left over", longer, "bytes are left"},
      {"another format version", other_version, "format version"},
      {"a value of the wrong kind", wrong_kind, "expected bool"},
      {"unknown tile kind", DataManager::Encode(with_bad_tile), "TileType 99 is not a known value"},
      {"unknown environment", DataManager::Encode(with_bad_environment), "EnvType -1 is not a known value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a folder of its own. With the fixed clock each damaged entry is set aside
    // under the same name, and a second one in the same folder would get a numbered name instead
    // of kAside.
    test::ScratchFolder folder(test::fast_scratch_base());
    SaveStore store(folder.path(), [] { return kNow; });
    DataManager::SetStore(&store);
    log_.clear();
    ASSERT_TRUE(store.write_entry("PL", c.bytes));
    GameAA current;
    current.availableHints = 3;
    current.language = "German";
    current.moveDir = MoveDir::Right;
    GameManager::AA(current);

    EXPECT_EQ(DataManager::Load(), EntryLoad::SetAside);
    EXPECT_TRUE(GameManager::AA() == current) << "the record must stay as it was";
    EXPECT_FALSE(store.has_entry("PL"));
    EXPECT_EQ(store.entry_names(), std::vector<std::string>{kAside});
    EXPECT_EQ(store.read_entry(kAside), c.bytes) << "kept byte for byte";
    // An ASSERT, because lines().back() below needs at least one line.
    ASSERT_EQ(log_.count(platform::LogLevel::Error), 1u);
    const std::string line = log_.lines().back().text;
    EXPECT_NE(line.find("\"PL\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;

    // The next save starts a fresh entry and leaves the damaged one alone.
    EXPECT_TRUE(DataManager::Save());
    EXPECT_EQ(store.read_entry(kAside), c.bytes);
    EXPECT_EQ(DataManager::Load(), EntryLoad::Loaded);
  }
}

TEST_F(DataManagerTest, DamagedEntryThatCannotBeKeptAsideIsNeverSavedOver) {
  // Every name the store would move the entry to is taken, so it has to stay where it is.
  constexpr int kAsideNames = 1000;
  test::ScratchFolder memory(test::fast_scratch_base());
  SaveStore store(memory.path(), [] { return kNow; });
  DataManager::SetStore(&store);
  const SaveBytes filler{platform::kSaveFormatVersion};
  ASSERT_TRUE(store.write_entry(kAside, filler));
  // The plain name plus .2 to .1000 makes 1000 names taken.
  for (int n = 2; n <= kAsideNames; ++n) ASSERT_TRUE(store.write_entry(kAside + "." + std::to_string(n), filler));
  const SaveBytes damaged{0xde, 0xad};
  ASSERT_TRUE(store.write_entry("PL", damaged));
  GameManager::AA().availableHints = 2;
  log_.clear();

  // SetAside is returned although the entry could not be moved; the result alone does not tell the
  // two outcomes apart.
  EXPECT_EQ(DataManager::Load(), EntryLoad::SetAside);
  ASSERT_TRUE(store.has_entry("PL")) << "the store found a free name after all; the scenario needs none";
  EXPECT_EQ(GameManager::AA().availableHints, 2);

  // The damaged bytes exist only under PL now, so Save must refuse rather than replace them.
  EXPECT_FALSE(DataManager::Save());
  EXPECT_TRUE(log_.contains(platform::LogLevel::Error, "not saving over it"));
  EXPECT_EQ(store.read_entry("PL"), damaged);

  // Another store (the next start, or the player's data cleared) saves again.
  test::ScratchFolder folder;
  SaveStore fresh(folder.path(), [] { return kNow; });
  // The refusal goes with the store it was met in: setting a different store is enough to save
  // again in the same run.
  DataManager::SetStore(&fresh);
  EXPECT_TRUE(DataManager::Save());
}

TEST_F(DataManagerTest, WithoutAStoreSaveAndLoadSayWhyAndChangeNothing) {
  DataManager::SetStore(nullptr);
  GameManager::AA().moves = 4;
  EXPECT_FALSE(DataManager::Save());
  EXPECT_TRUE(log_.contains(platform::LogLevel::Error, "no save store is set"));
  // Missing is also the answer when a store is set but holds no entry. The difference is in the
  // log: Save and Load together add two error lines here, where an absent entry adds none.
  EXPECT_EQ(DataManager::Load(), EntryLoad::Missing);
  EXPECT_EQ(GameManager::AA().moves, 4);
  EXPECT_EQ(log_.count(platform::LogLevel::Error), 2u);
}

TEST_F(DataManagerTest, SaveToAStoreThatCannotOpenFailsWithOneLine) {
  // A folder below a plain file can never be created.
  const auto blocker = scratch_.path() / "blocker";
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // store tries its path.
  std::ofstream(blocker) << "a file, not a folder";
  SaveStore broken(blocker / "save", [] { return kNow; });
  ASSERT_FALSE(broken.is_open());
  DataManager::SetStore(&broken);
  // Opening the store may have logged already; only what Save adds is to be counted.
  log_.clear();
  EXPECT_FALSE(DataManager::Save());
  EXPECT_EQ(log_.count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log_.contains(platform::LogLevel::Error, "\"PL\""));
  EXPECT_EQ(DataManager::Load(), EntryLoad::Missing);
}

TEST_F(DataManagerTest, StageRecordsRoundTrip) {
  const Stage stages[] = {Stage{}, Stage{"World 2", true, false, 3, -1}, Stage{"", false, true, 0, 7}};
  platform::SaveWriter w;
  for (const Stage& s : stages) write_record(w, s);
  // 5 values for each of the 3 records.
  EXPECT_EQ(w.value_count(), 15u);
  const SaveBytes bytes = w.take();
  platform::SaveReader r(bytes);
  for (const Stage& s : stages) EXPECT_EQ(read_record<Stage>(r), s);
  EXPECT_TRUE(r.at_end());
}

}  // namespace
}  // namespace game
