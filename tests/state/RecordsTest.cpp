// Enumerations, record defaults, the scene of a level name, and a fresh game-state record.
#include "game/state/GameAA.h"
#include "game/state/Records.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Every enumeration's names and stored values agree in both directions, and nothing else passes.
template <class E>
void expect_names_and_values_agree(std::size_t count) {
  // The caller spells out the count, so adding or dropping an enumerator fails here until the test
  // changes too. ASSERT leaves only this helper, so the remaining enumerations are still checked.
  ASSERT_EQ(EnumNames<E>::names.size(), count) << enum_type_name<E>();
  for (std::int32_t v = 0; v < static_cast<std::int32_t>(count); ++v) {
    // Stored values must run from 0 to count - 1 without a gap: for TileType with 25 names, 0 to
    // 24 all convert.
    const std::optional<E> e = enum_from_value<E>(v);
    ASSERT_TRUE(e) << enum_type_name<E>() << " " << v;
    EXPECT_EQ(enum_value(*e), v);
    EXPECT_EQ(enum_from_name<E>(enum_name(*e)), e) << enum_name(*e);
  }
  // The two nearest values outside the range, -1 and count, must give no enumerator; for MoveDir
  // these are -1 and 5.
  EXPECT_FALSE(enum_from_value<E>(-1));
  EXPECT_FALSE(enum_from_value<E>(static_cast<std::int32_t>(count)));
  // An enumerator past the last one must still yield a printable name instead of running off the
  // end of the name table.
  EXPECT_EQ(enum_name(static_cast<E>(count)), "?");
  EXPECT_FALSE(enum_from_name<E>(""));
}

TEST(EnumsTest, NamesAndStoredValuesRoundTrip) {
  expect_names_and_values_agree<TileType>(25);
  expect_names_and_values_agree<MoveDir>(5);
  expect_names_and_values_agree<EnvType>(15);
  expect_names_and_values_agree<Character>(3);
  expect_names_and_values_agree<DialogType>(3);
  expect_names_and_values_agree<DialogCounter>(2);
  expect_names_and_values_agree<PlayerType>(2);
  expect_names_and_values_agree<PlayerStateToAnimation>(13);
}

// The stored values are fixed by old saves; a few anchors from each end of the long tables.
TEST(EnumsTest, StoredValuesOfTheDesign) {
  // The round trip would still pass if two enumerators swapped places together with their names.
  // Here the expected side is a literal number, so moving an anchor fails.
  struct Case {
    std::string_view name;
    std::int32_t value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"StartLeft", enum_value(TileType::StartLeft), 0},
      {"EndDown", enum_value(TileType::EndDown), 7},
      {"Lift", enum_value(TileType::Lift), 12},
      {"Slot", enum_value(TileType::Slot), 15},
      {"Robot", enum_value(TileType::Robot), 16},
      {"BandaEmptyRight", enum_value(TileType::BandaEmptyRight), 24},
      {"MoveDir None", enum_value(MoveDir::None), 4},
      {"Environment15", enum_value(EnvType::Environment15), 14},
      {"Zezad", enum_value(Character::Zezad), 2},
      {"Revu", enum_value(PlayerType::Revu), 1},
      {"Init", enum_value(PlayerStateToAnimation::Init), 9},
      {"Cheerful", enum_value(PlayerStateToAnimation::Cheerful), 12},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_EQ(enum_from_name<TileType>("BandaDosUp"), TileType::BandaDosUp);
  EXPECT_FALSE(enum_from_name<TileType>("bandadosup")) << "names are case-sensitive";
  EXPECT_EQ(enum_name(MoveDir::Down), "Down");
}

TEST(EnumsTest, ConveyorDirectionOfEachFamily) {
  // The bound repeats TileType's count from the round trip, which also shows that each of these
  // values converts, so the optional is read without a check. A new tile type needs this number
  // raised to be covered.
  for (std::int32_t v = 0; v < 25; ++v) {
    const TileType t = *enum_from_value<TileType>(v);
    const std::string name(enum_name(t));
    const bool conveyor = name.starts_with("Banda");
    const MoveDir dir = conveyor_direction(t);
    // The name decides what is expected: without the Banda prefix a tile must carry nothing, and
    // there is no direction suffix to compare. BandaDosUp must give Up, and None would fail
    // because the name does not end in "None".
    if (!conveyor) {
      EXPECT_EQ(dir, MoveDir::None) << name;
      continue;
    }
    // The carrying direction is the end of the name: BandaLeft, BandaDosLeft, BandaEmptyLeft.
    EXPECT_TRUE(name.ends_with(enum_name(dir))) << name << " carries " << enum_name(dir);
  }
}

TEST(RecordsTest, NewRecordsHoldTheirDefaults) {
  // Declared without an initializer, so the checked values come from the record's own defaults.
  const tls tile;
  EXPECT_EQ(tile.type, TileType::StartLeft);
  EXPECT_EQ(tile.pos, platform::Vec3(0.0f));
  EXPECT_FALSE(tile.still || tile.endPoint || tile.liftOn || tile.hasStar);

  // A hint starts as Left, while the moveDir of a fresh GameAA starts as None.
  EXPECT_EQ(hint{}.dir, MoveDir::Left);

  const dlg line;
  EXPECT_EQ(line.character, Character::Dore);
  EXPECT_EQ(line.dialogType, DialogType::Small);
  EXPECT_EQ(line.dialogCounter, DialogCounter::Step);
  EXPECT_EQ(line.counter, 0);
  EXPECT_FALSE(line.text.has_value()) << "a story line starts with no text, not an empty one";

  const Level level;
  EXPECT_EQ(level.name, "");
  EXPECT_TRUE(level.tiles.empty() && level.hints.empty() && level.dialogs.empty());
  EXPECT_EQ(level.targetMoves, 0);
  EXPECT_EQ(level.targetTime, 0.0f);
  EXPECT_EQ(level.camPosition, platform::Vec3(0.0f));
  EXPECT_EQ(level.fieldOfView, 0.0f);
  EXPECT_EQ(level.fogDistance, platform::Vec2(0.0f));
  EXPECT_FALSE(level.isStarMode || level.isLiftOn);
  EXPECT_EQ(level.environment, EnvType::Environment1);

  const LevelProps props;
  EXPECT_EQ(props, (LevelProps{0, 0, 0, 0, 0.0f, 0.0f, false, false}));

  const Stage stage;
  // A stage starts with its name absent, which is a different state from a name that is set but
  // blank.
  EXPECT_FALSE(stage.name.has_value());
  EXPECT_EQ(stage, (Stage{std::nullopt, false, false, 0, 0}));
}

TEST(RecordsTest, SceneOfLevelName) {
  struct Case {
    std::string_view name;
    std::string_view scene;
  };
  // The scene is what stands before the first dash: "Level2-7-extra" gives "Level2", not
  // "Level2-7". A name without a dash is its own scene, and a name that starts with one has no
  // scene text.
  const Case cases[] = {
      {"Level1-0", "Level1"},
      {"Level3-42", "Level3"},
      {"Level2-7-extra", "Level2"},
      {"Final", "Final"},
      {"", ""},
      {"-5", ""},
      {"Level1-", "Level1"},
  };
  // The quotes in the message keep a blank name visible when a case fails.
  for (const Case& c : cases) EXPECT_EQ(scene_of(c.name), c.scene) << '"' << c.name << '"';
}

TEST(GameAATest, NewRecordHoldsTheDefaultsOfTheTable) {
  const GameAA aa;
  EXPECT_FALSE(aa.startTile);
  EXPECT_FALSE(aa.endTile);
  EXPECT_EQ(aa.moveDir, MoveDir::None);
  EXPECT_FALSE(aa.liftOnOff);
  EXPECT_FALSE(aa.isGameOver || aa.isPathComplete || aa.theyCanMove || aa.theyMet || aa.showWin || aa.isDialogOn ||
               aa.isHintMode || aa.isStarMode);
  EXPECT_EQ(aa.currentLevelStars, 0);
  EXPECT_EQ(aa.totalMedals, 0);
  EXPECT_EQ(aa.totalStars, 0);
  EXPECT_EQ(aa.totalLevels, 0);
  EXPECT_EQ(aa.currentHintID, 0);
  EXPECT_EQ(aa.availableHints, 0);
  EXPECT_TRUE(aa.levels.empty());
  EXPECT_TRUE(aa.levelProps.empty());
  EXPECT_EQ(aa.currentLevelID, 0);
  EXPECT_EQ(aa.hints, 0);
  EXPECT_EQ(aa.moves, 0);
  EXPECT_EQ(aa.playedTime, 0.0f);
  EXPECT_FALSE(aa.language.has_value());
  EXPECT_TRUE(aa.isPaused) << "a fresh record refuses moves until a level starts";
  // These switches start on, and a single one starting off fails the line. The flags joined with
  // || above are the opposite group, which all start off.
  EXPECT_TRUE(aa.genuine && aa.sfxOnOff && aa.dialogsOnOff && aa.shadowOnOff && aa.adFree && aa.showGPS);
  EXPECT_FALSE(aa.supportsShadow);
}

TEST(GameAATest, GameManagerHoldsOneRecordThatLoadingReplaces) {
  // The record is shared by the whole process, so the test starts from a fresh one whatever ran
  // before it.
  GameManager::AA(GameAA{});
  GameManager::AA().moves = 5;
  EXPECT_EQ(GameManager::aa.moves, 5) << "AA() and aa are the same record";

  GameAA loaded;
  loaded.currentLevelID = 3;
  // The loaded record leaves moves at its default, so the 5 written above must turn into 0. A
  // merge of the two records would keep the 5.
  GameManager::AA(std::move(loaded));
  EXPECT_EQ(GameManager::AA().currentLevelID, 3);
  EXPECT_EQ(GameManager::AA().moves, 0) << "the replaced record's scratch values are gone";
  // Puts a fresh record back for later tests. The checks above are EXPECT, so this line is reached
  // even when one of them fails.
  GameManager::AA(GameAA{});
}

}  // namespace
}  // namespace game
