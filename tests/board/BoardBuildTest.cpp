// Building the board from a level: templates, turns, heights, layers, snapshots, slots, stars,
// character placement, the lift state, and what happens when a template or a start tile is missing.
#include "game/board/BoardLayers.h"
#include "game/board/BoardScene.h"
#include "game/board/BoardTemplates.h"
#include "game/board/NextTileManager.h"
#include "game/characters/CharacterTemplates.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "tests/board/SessionFixture.h"

#include <cmath>

using board_test::near;
using game::TileType;
using platform::Vec3;

namespace {

class BoardBuild : public board_test::SessionFixture {};

bool quarter_turn(float yaw) {
  const float turns = yaw / 90.0f;
  return std::abs(turns - std::round(turns)) < 1e-3f;
}

TEST_F(BoardBuild, EachRecordGetsItsTemplateTurnHeightAndLayer) {
  open("build.json");
  struct Expected {
    int id;
    const char* name;
    float yaw;  // NaN: a random quarter turn
    Vec3 position;
    bool secondFloor;
  };
  const float random = std::nanf("");
  const Expected table[] = {
      {0, "StartUp", 0.0f, Vec3(0, 0, 0), false},          {2, "EmptyTile1", random, Vec3(2, 0, 0), false},
      {4, "Robot", 0.0f, Vec3(4, 0.5f, 0), true},          {5, "EndDown", 180.0f, Vec3(5, 0, 0), false},
      {6, "HorVertStillTile", 0.0f, Vec3(6, 0, 0), false},  // a lift stays down until the switch
      {7, "LiftOnOff", 0.0f, Vec3(7, 0, 0), false},         // no random turn: no "Empty" in the name
      {8, "BandaEmptyTile", random, Vec3(8, 0, 0), false}, {9, "EmptyTile1", random, Vec3(9, 0, 0), false},
      {10, "EndPointTile", 0.0f, Vec3(10, 0.5f, 0), true}, {11, "BandaDosTile", -90.0f, Vec3(11, 0, 0), false},
  };
  ASSERT_EQ(board().builtTiles.size(), std::size(table));
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    platform::GameObject& t = tile_object(e.id);
    EXPECT_EQ(t.name(), e.name);
    EXPECT_TRUE(near(t.position(), e.position));
    EXPECT_EQ(t.layer(), e.secondFloor ? game::kSecondFloorLayer : 0);
    if (std::isnan(e.yaw)) {
      EXPECT_TRUE(quarter_turn(t.yaw())) << t.yaw();
    } else {
      EXPECT_NEAR(std::remainder(t.yaw() - e.yaw, 360.0f), 0.0f, 1e-3f);
    }
    const auto* info = t.get_component<game::NextTileManager>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(
        info->type,
        state().levels[static_cast<std::size_t>(state().currentLevelID)].tiles[static_cast<std::size_t>(e.id)].type);
  }
  EXPECT_EQ(session->world().service<platform::Physics>().layer_name(game::kSecondFloorLayer), "SecondFloor");
  EXPECT_EQ(session->world().service<platform::Physics>().layer_name(game::kCharactersLayer), "Characters");
}

TEST_F(BoardBuild, SlotsCountInTheRecordIndexButBuildNoTile) {
  open("build.json");
  std::vector<int> ids;
  for (const game::htls& snapshot : board().tilesToHint) ids.push_back(snapshot.tileID);
  // Still tiles (6 and 9) get no snapshot; Slot records (1 and 3) are counted but build nothing.
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 4, 5, 7, 8, 10, 11}));
  ASSERT_EQ(board().slots.size(), 2u);
  EXPECT_TRUE(near(board().slots[1].get()->position(), Vec3(3, 0, 0)));
  EXPECT_TRUE(near(board().slotsInitPos[0], Vec3(1, 0, 0)));
  for (const auto& built : board().builtTiles) EXPECT_NE(built.type, TileType::Slot);
}

TEST_F(BoardBuild, CharactersLandOnTheirTilesFacingPlusX) {
  open("build.json");
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(5, 0.1f, 0)));
  for (game::PlayerController* c : {&zada(), &revu()}) {
    EXPECT_NEAR(c->object().yaw(), 90.0f, 1e-3f);
    EXPECT_EQ(c->object().parent(), &board().object());
    EXPECT_EQ(c->object().layer(), game::kCharactersLayer);
    EXPECT_TRUE(c->isReady);
  }
  EXPECT_EQ(zada().object().tag(), "Zada");
  EXPECT_EQ(revu().object().tag(), "Revu");
  EXPECT_EQ(state().startTile.get(), tile_object(0).get_component<game::NextTileManager>());
  EXPECT_EQ(state().endTile.get(), tile_object(5).get_component<game::NextTileManager>());
}

TEST_F(BoardBuild, StarStandsAboveItsTileEvenOnAStillOne) {
  open("build.json");
  platform::GameObject* star = tile_object(9).find_descendant("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(near(star->position(), Vec3(9, 0.35f, 0)));
  EXPECT_TRUE(state().isStarMode);
}

TEST_F(BoardBuild, TwoStartTilesPlaceTwoZadasAndTheLaterOneCounts) {
  open("two_starts.json");
  std::vector<platform::GameObject*> zadas;
  session->world().find_all_with_tag("Zada", zadas);
  EXPECT_EQ(zadas.size(), 2u);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 2)));
  EXPECT_EQ(state().startTile.get(), tile_object(1).get_component<game::NextTileManager>());
  // The rules play one Zada only: the board says so once and takes no swipe.
  EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "cannot be played: /tiles/1/type"));
  EXPECT_EQ(board().Play(), nullptr);
  EXPECT_FALSE(session->swipe(game::MoveDir::Right));
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 2)));
}

TEST_F(BoardBuild, ALevelWithoutAStartTileTakesNoSwipe) {
  session = std::make_unique<game::PlaySession>(board_test::load_level("no_start.json"));
  EXPECT_FALSE(session->start());
  EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "no partner tagged \"Zada\""));
  EXPECT_FALSE(session->swipe(game::MoveDir::Right));
  EXPECT_EQ(session->moves(), 0);
  EXPECT_TRUE(near(session->revu_position(), Vec3(0, 10.0f, 4)));  // never dropped onto the board
}

TEST_F(BoardBuild, LiftsOfALevelWithTheSwitchOnStartRaised) {
  open("lift_on.json");
  EXPECT_TRUE(state().liftOnOff);
  EXPECT_TRUE(board().isLifted);
  EXPECT_TRUE(near(tile(2), Vec3(3, 0.5f, 3)));
  EXPECT_TRUE(near(tile(3), Vec3(4, 0, 3)));  // a still lift never rises
  EXPECT_EQ(undo_depth(), 0u);
}

// A template missing from its pool: the board is built up to the tile before it, and neither the
// lift state nor anything after it (here Revu) is made.
TEST(BoardBuildFailure, MissingTemplateStopsTheBuildThere) {
  platform::log::set_stderr(false);
  platform::LogCapture captured;
  game::GameAA fresh;
  auto level = game::read_level_file(board_test::fixture("build.json"));
  ASSERT_TRUE(level) << level.error;
  level.level->isLiftOn = true;
  fresh.levels.push_back(*level.level);
  game::GameManager::AA(std::move(fresh));
  {
    platform::Engine engine;
    platform::HeadlessHost host(engine.world());
    game::define_board_layers(engine.physics());
    for (std::string_view name : game::kTileTemplates)
      if (name != "Robot") game::register_tile_template(engine.templates(), engine.pool(), name);
    game::register_character_templates(engine.templates(), engine.pool());
    game::build_board_objects(engine.world());
    host.run_frames(2);

    const auto* board = engine.world().find_with_tag("TileManager")->get_component<game::TileManager>();
    EXPECT_EQ(board->builtTiles.size(), 2u);  // StartUp and Empty; the Robot (record 4) stopped it
    EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "tile 4 (Robot) needs the template \"Robot\""));
    EXPECT_NE(game::TileManager::zada.get(), nullptr);
    EXPECT_EQ(game::TileManager::revu.get(), nullptr);
    EXPECT_FALSE(game::GameManager::AA().liftOnOff);
  }
  EXPECT_EQ(game::TileManager::zada.get(), nullptr);  // cleared with the board it belonged to
  game::GameManager::AA().startTile = {};
  game::GameManager::AA().endTile = {};
  platform::log::set_stderr(true);
}

}  // namespace
