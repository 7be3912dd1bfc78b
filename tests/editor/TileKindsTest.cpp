// The palette's kind names: each reads back as the record it makes, and names that say nothing the
// level format has are refused with a line that says why.
#include "game/editor/TileKinds.h"

#include <gtest/gtest.h>

namespace game::editor {
namespace {

// One row of expectations: the name to parse and the fields its record must carry. The three flags
// stand in the order still, endPoint, liftOn, so "switch-raised" with false, false, true is an
// Empty2nd tile with only liftOn set.
struct Named {
  const char* name;
  TileType type;
  bool still;
  bool endPoint;
  bool liftOn;
};

// Each name must be spelled exactly as kind_name gives it back, since the test compares the two; a
// spelling that parse_kind merely accepts is not enough for a row.
const Named kNamed[] = {
    {"ground", TileType::Empty, false, false, false},
    {"ground-still", TileType::Empty, true, false, false},
    {"raised", TileType::Empty2nd, false, false, false},
    {"still", TileType::Empty2nd, true, false, false},
    {"robot", TileType::Robot, false, false, false},
    {"robot-still", TileType::Robot, true, false, false},
    {"conveyor-left", TileType::BandaLeft, false, false, false},
    {"conveyor-up", TileType::BandaUp, false, false, false},
    {"conveyor2-down", TileType::BandaDosDown, false, false, false},
    {"conveyor3-right", TileType::BandaEmptyRight, false, false, false},
    {"lift", TileType::Lift, false, false, false},
    {"lift-still", TileType::Lift, true, false, false},
    {"switch", TileType::Empty, false, false, true},
    {"switch-raised", TileType::Empty2nd, false, false, true},
    {"meeting", TileType::Empty, false, true, false},
    {"meeting-raised-still", TileType::Empty2nd, true, true, false},
    {"zada-up", TileType::StartUp, false, false, false},
    {"revu-down", TileType::EndDown, false, false, false},
    {"hole", TileType::Slot, false, false, false},
};

class KindNames : public ::testing::TestWithParam<Named> {};

TEST_P(KindNames, MakeTheirRecordAndReadBackUnderTheSameName) {
  const Named& n = GetParam();
  std::string error;
  const auto kind = parse_kind(n.name, &error);
  ASSERT_TRUE(kind) << error;
  // Two different coordinates, so a record with x and z swapped would fail the position check
  // below.
  const auto record = record_of(*kind, 2, 3);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->type, n.type);
  EXPECT_EQ(record->still, n.still);
  EXPECT_EQ(record->endPoint, n.endPoint);
  EXPECT_EQ(record->liftOn, n.liftOn);
  EXPECT_EQ(record->pos, platform::Vec3(2.0f, 0.0f, 3.0f));
  // The way back starts from the record alone, so its fields must be enough to tell this kind from
  // the others.
  EXPECT_EQ(kind_of(*record), *kind);
  EXPECT_EQ(kind_name(*kind), n.name);
}

// GoogleTest allows no hyphen in a parameter's test name, so "ground-still" runs as
// "ground_still". The names must also stay unique within the suite.
INSTANTIATE_TEST_SUITE_P(Palette, KindNames, ::testing::ValuesIn(kNamed), [](const auto& info) {
  std::string s = info.param.name;
  for (char& c : s)
    if (c == '-') c = '_';
  return s;
});

TEST(KindNames, ADirectionalKindWithoutADirectionFacesLeftAndRaisedStillIsStill) {
  EXPECT_EQ(parse_kind("conveyor")->dir, MoveDir::Left);
  EXPECT_EQ(parse_kind("raised-still")->tool, Tool::Still);
  EXPECT_FALSE(record_of(*parse_kind("star"), 0, 0)) << "a star is no tile of its own";
}

// Suffix order and letter case both count: "meeting-still-raised" is refused although
// "meeting-raised-still" is in the table above, and "Ground" is not "ground".
TEST(KindNames, WhatTheFormatHasNotIsRefusedWithTheReason) {
  const struct {
    const char* name;
    // Looked up as a part of the error, so the wording around it may change.
    const char* says;
  } bad[] = {
      {"wall", "unknown kind \"wall\""},
      {"ground-left", "\"left\" does not go with \"ground\""},
      {"conveyor-north", "\"north\" does not go with \"conveyor\""},
      {"lift-raised", "\"raised\" does not go with \"lift\""},
      {"meeting-still-raised", "\"raised\" does not go with \"meeting\""},
      {"star-still", "\"still\" does not go with \"star\""},
      {"Ground", "unknown kind \"Ground\""},
      {"", "unknown kind \"\""},
  };
  for (const auto& b : bad) {
    // Fresh for each row, so a message left by an earlier name cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(parse_kind(b.name, &error)) << b.name;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.name << ": " << error;
  }
}

TEST(KindNames, EveryTileTypeOfTheFormatIsOnThePalette) {
  // Walks the enum's own name table, so a tile type added there is tested without a new row here.
  for (const std::string_view name : EnumNames<TileType>::names) {
    tls record;
    record.type = *enum_from_name<TileType>(name);
    const TileKind kind = kind_of(record);
    EXPECT_EQ(record_of(kind, 0, 0)->type, record.type) << name;
  }
}

}  // namespace
}  // namespace game::editor
