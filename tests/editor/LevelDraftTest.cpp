// Editing a level: placing, removing, turning and raising tiles keep one tile per slot and floor
// and the records' order; undo and redo give back every state; refusals say why and change nothing.
#include "game/editor/LevelDraft.h"

#include "game/rules/BoardText.h"
#include "game/state/LevelValidator.h"

#include <gtest/gtest.h>

namespace game::editor {
namespace {

// A name that does not parse fails the test but does not end it: value_or hands back a default
// kind, so the empty optional is not dereferenced.
TileKind kind(const char* name) {
  std::string error;
  const auto k = parse_kind(name, &error);
  EXPECT_TRUE(k) << error;
  return k.value_or(TileKind{});
}

// The authoring half of the document starts out empty, so hint pick-ups counted in a test are the
// ones that test placed.
LevelDraft draft_of(const char* board) {
  std::string error;
  auto level = rules::level_from_text(board, &error);
  EXPECT_TRUE(level) << error;
  return LevelDraft(LevelDocument{level.value_or(Level{}), {}});
}

// The level's board as text (far row first), for comparisons that read.
std::string text(const LevelDraft& d) {
  return rules::level_to_text(d.level());
}

TEST(LevelDraft, PlaceReplacesTheTileOfItsFloorInPlaceAndAddsNewOnesAtTheEnd) {
  LevelDraft d = draft_of("Z o * R\n");
  // One row gives one record per slot from left to right, so "Z o * R" makes four records and a
  // tile's index equals its x.
  const std::size_t before = d.level().tiles.size();
  ASSERT_TRUE(d.place(kind("conveyor-right"), 1, 0).changed);
  EXPECT_EQ(d.level().tiles.size(), before) << "the floor tile was replaced, not added to";
  EXPECT_EQ(d.level().tiles[1].type, TileType::BandaRight);
  ASSERT_TRUE(d.place(kind("raised"), 1, 0).changed);
  EXPECT_EQ(d.level().tiles.size(), before + 1) << "a second-floor tile stands over the conveyor";
  EXPECT_EQ(d.level().tiles.back().type, TileType::Empty2nd);
  const CellRecords c = d.cell(1, 0);
  EXPECT_EQ(c.ground, 1);
  // The raised tile was appended, so its index is the old size: with records 0 to 3 in place, the
  // new one is 4.
  EXPECT_EQ(c.raised, static_cast<int>(before));
  EXPECT_EQ(d.place(kind("raised"), 1, 0).why, "nothing changes");
}

TEST(LevelDraft, AStartTileMovesAndTheOldOneBecomesFloor) {
  LevelDraft d = draft_of("Z o * R\n");
  // The old start record is turned into floor where it stands, not erased, which keeps the later
  // indices valid.
  ASSERT_TRUE(d.place(kind("zada-up"), 1, 0).changed);
  EXPECT_EQ(d.level().tiles[0].type, TileType::Empty);
  EXPECT_EQ(d.level().tiles[1].type, TileType::StartUp);
  // The row ends at x = 3, so slot 5 lies past a gap. It has no record to replace, and the new end
  // tile goes to the back of the list.
  ASSERT_TRUE(d.place(kind("revu-left"), 5, 0).changed) << "onto a free slot of the reach";
  EXPECT_EQ(d.level().tiles[3].type, TileType::Empty);
  EXPECT_EQ(d.level().tiles.back().type, TileType::EndLeft);
}

TEST(LevelDraft, StarsAndHintPickupsGoOnTheTopTileAndStayWithTheSlot) {
  // A cell is two characters wide: "ob" is a floor tile with a loose tile on it at x = 1, and the
  // meeting tile is at x = 2.
  LevelDraft d = draft_of("Z ob* R\n");
  EXPECT_FALSE(d.place(kind("star"), 4, 0).changed) << "no tile there";
  ASSERT_TRUE(d.place(kind("star"), 1, 0).changed);
  const CellRecords c = d.cell(1, 0);
  EXPECT_TRUE(d.level().tiles[static_cast<std::size_t>(c.raised)].hasStar) << "the raised tile carries it";
  // The indices in c were read before this edit and are used after it, so the next check also
  // needs the raised record to keep its index.
  ASSERT_TRUE(d.place(kind("robot"), 1, 0).changed);
  EXPECT_TRUE(d.level().tiles[static_cast<std::size_t>(c.raised)].hasStar) << "the star stays with the slot";
  ASSERT_TRUE(d.place(kind("hint"), 2, 0).changed);
  // Pick-ups are kept in the document's authoring part, not in the tile records, so removing a
  // tile has to clear them separately.
  EXPECT_EQ(d.document().authoring.hintPickups.size(), 1u);
  EXPECT_FALSE(d.place(kind("hint"), 2, 0).changed);
  ASSERT_TRUE(d.remove(2, 0).changed);
  EXPECT_TRUE(d.document().authoring.hintPickups.empty()) << "the pick-up goes with its tile";
}

TEST(LevelDraft, RotateTurnsConveyorsAndStartsClockwiseAndNothingElse) {
  LevelDraft d = draft_of("Z > o R\n");
  // Clockwise from the right-facing conveyor on the board; the fourth turn closes the circle.
  const TileType turns[] = {TileType::BandaDown, TileType::BandaLeft, TileType::BandaUp, TileType::BandaRight};
  for (const TileType t : turns) {
    ASSERT_TRUE(d.rotate(1, 0).changed);
    EXPECT_EQ(d.level().tiles[1].type, t);
  }
  ASSERT_TRUE(d.rotate(0, 0).changed);
  EXPECT_TRUE(is_start_tile(d.level().tiles[0].type));
  const EditResult plain = d.rotate(2, 0);
  EXPECT_FALSE(plain.changed);
  EXPECT_NE(plain.why.find("only a conveyor or a start tile turns"), std::string::npos);
}

TEST(LevelDraft, RaiseMovesPlainMeetingAndSwitchTilesBetweenFloors) {
  LevelDraft d = draft_of("Z * s o R\n");
  for (int x = 1; x <= 3; ++x) {
    ASSERT_TRUE(d.raise(x, 0).changed) << x;
    // Raising rewrites the type in the same record. The meeting and switch marks are separate
    // fields and must survive the change, as checked below.
    EXPECT_EQ(d.level().tiles[static_cast<std::size_t>(x)].type, TileType::Empty2nd);
  }
  EXPECT_TRUE(d.level().tiles[1].endPoint);
  EXPECT_TRUE(d.level().tiles[2].liftOn);
  // The same call works both ways: on a tile already on the second floor it brings it down.
  ASSERT_TRUE(d.raise(1, 0).changed);
  EXPECT_EQ(d.level().tiles[1].type, TileType::Empty) << "and back down";
  EXPECT_FALSE(d.raise(0, 0).changed) << "a start tile stays on the ground";
  LevelDraft crate = draft_of("Z obR\n");
  EXPECT_FALSE(crate.raise(1, 0).changed) << "the second floor is taken";
}

TEST(LevelDraft, UndoAndRedoGiveBackEveryStateAndANewEditDropsTheRedo) {
  LevelDraft d = draft_of("Z o * R\n");
  // seen[0] is the untouched board and seen[n] the board after edit n. Three edits give four
  // states, so undo walks back from seen[2] to seen[0] and redo goes forward from seen[1] to
  // seen[3].
  std::vector<std::string> seen{text(d)};
  ASSERT_TRUE(d.place(kind("lift"), 1, 0).changed);
  seen.push_back(text(d));
  ASSERT_TRUE(d.remove(2, 0).changed);
  seen.push_back(text(d));
  ASSERT_TRUE(d.place(kind("meeting"), 2, 0).changed);
  seen.push_back(text(d));
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(text(d), seen[static_cast<std::size_t>(i)]);
  }
  EXPECT_FALSE(d.undo());
  for (std::size_t i = 1; i < seen.size(); ++i) {
    ASSERT_TRUE(d.redo());
    EXPECT_EQ(text(d), seen[i]);
  }
  EXPECT_FALSE(d.redo());
  // One step must be undone first; otherwise there would be no redo for the new edit to drop and
  // the last check would prove nothing.
  ASSERT_TRUE(d.undo());
  ASSERT_TRUE(d.place(kind("still"), 3, 0).changed);
  EXPECT_FALSE(d.can_redo()) << "a new edit forgets what was undone";
}

TEST(LevelDraft, ADragThatPaintsUndoesAsOneAndEveryChangeMovesTheRevision) {
  LevelDraft d = draft_of("Z o o o o R\n");
  const std::string before = text(d);
  const std::uint64_t revision = d.revision();
  // Edits between begin_stroke and end_stroke share one undo step, yet each still moves the
  // revision by one.
  d.begin_stroke();
  for (int x = 1; x <= 4; ++x) ASSERT_TRUE(d.place(kind("meeting"), x, 0).changed);
  d.end_stroke();
  EXPECT_EQ(d.revision(), revision + 4);
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(text(d), before);
  EXPECT_FALSE(d.can_undo());
  // Undo counts forward too: four edits and one undo make five, although the board is back to its
  // first state. An equal board therefore does not mean an equal revision.
  EXPECT_EQ(d.revision(), revision + 5);
}

TEST(LevelDraft, EditsStopAtTheLargestBoardAndTheMovingTileLimit) {
  LevelDraft d = draft_of("Z o R\n");
  const EditArea a = d.area();
  EXPECT_EQ(a.min_x, -LevelDraft::kAreaMargin);
  EXPECT_EQ(a.max_x, 2 + LevelDraft::kAreaMargin);
  // The row ends at x = 2 and the margin is two slots, so 4 is the last column in reach and 5 is
  // one too far.
  EXPECT_FALSE(d.place(kind("ground"), 5, 0).changed);
  // A row as long as a board may be: the reach ends at its ends.
  for (int x = 3; x < kMaxLevelSide; ++x) ASSERT_TRUE(d.place(kind("ground"), x, 0).changed) << x;
  // With the row filled from 0 to kMaxLevelSide - 1 there is no length left to grow, so the margin
  // vanishes at both ends.
  EXPECT_EQ(d.area().min_x, 0);
  EXPECT_EQ(d.area().max_x, kMaxLevelSide - 1);
  const EditResult beyond = d.place(kind("ground"), kMaxLevelSide, 0);
  EXPECT_NE(beyond.why.find("beyond the largest board"), std::string::npos);
  // The loop goes on after a refusal and counts the accepted tiles, so the total is the limit
  // itself and not the number of tries.
  int placed = 0;
  for (int z = 1; z <= 2; ++z)
    for (int x = 0; x < kMaxLevelSide; ++x)
      if (d.place(kind("raised"), x, z).changed) ++placed;
  EXPECT_EQ(placed, kMaxMovingTiles);
  // Lifts draw on the same allowance as loose tiles: with the raised tiles having used it up, the
  // first lift is refused.
  EXPECT_NE(d.place(kind("lift"), 0, -1).why.find("at most 24 loose tiles and lifts"), std::string::npos);
}

TEST(LevelDraft, ANewLevelHasBothCharactersAndMeetingTiles) {
  const LevelDraft d;
  int zada = 0, revu = 0, meeting = 0;
  for (const tls& t : d.level().tiles) {
    // The bool adds 0 or 1, so each sum is a count of tiles.
    zada += is_start_tile(t.type);
    revu += is_end_tile(t.type);
    meeting += t.endPoint;
  }
  EXPECT_EQ(zada, 1);
  EXPECT_EQ(revu, 1);
  EXPECT_EQ(meeting, 2);
  EXPECT_EQ(scene_of(d.level().name), "Level1");
}

}  // namespace
}  // namespace game::editor
