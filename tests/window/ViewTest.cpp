// The level's view (camera, fog, light), the board's dressing and the characters' looks.
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/startup/AnimatedTexture.h"
#include "game/state/GameAA.h"
#include "game/view/BoardDressing.h"
#include "game/view/CharacterLook.h"
#include "game/view/LevelView.h"
#include "platform/host/Engine.h"
#include "platform/input/SwipeInjector.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/board/SessionFixture.h"

namespace {

// A level written in the test.
game::Level inline_level(std::string_view json) {
  auto level = game::parse_level_json(json, "inline level");
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that has a result. A text that does not parse marks the test as failed and yields a
  // default level.
  EXPECT_TRUE(level) << level.error;
  return level ? std::move(*level.level) : game::Level{};
}

TEST(ViewTest, TheScreensShapeChoosesTheFieldOfView) {
  struct Case {
    float aspect, expected;
  };
  // The wider the screen, the narrower the field. Neighbouring rows hold the bands apart: 2.22
  // still gets 10.8 while 2.1 gets 11.8. For screens narrower than the last band, such as 1.5, the
  // second argument comes back unchanged, here 40.
  const Case cases[] = {{2.4f, 10.8f}, {2.22f, 10.8f}, {2.1f, 11.8f}, {2.0f, 11.8f}, {16.0f / 9.0f, 12.5f},
                        {1.7f, 12.5f}, {1.65f, 13.2f}, {1.6f, 13.2f}, {1.5f, 40.0f}, {0.75f, 40.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::field_of_view_for_aspect(c.aspect, 40.0f), c.expected) << c.aspect;
}

class LevelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    // The game state is shared by the whole program, so a fresh one keeps the flags of earlier
    // tests out of this one.
    game::GameAA fresh;
    fresh.supportsShadow = true;
    game::GameManager::AA(std::move(fresh));
    engine.set_screen_size(1500, 1000);  // 1.5: the aspect rule keeps the scene's value
    // The camera can be looked up only once this call has built it. Its parent, the rig, is what a
    // level's camPosition moves. The rig and the fog then get values that the levels below do not
    // use, so a kept value can be told from a replaced one.
    game::build_view_objects(engine.world());
    camera = engine.render().main_camera();
    rig = camera->object().parent();
    rig->set_local_position({1.0f, 2.0f, 3.0f});
    engine.render().fog().start = 7.0f;
    engine.render().fog().end = 9.0f;
  }
  void TearDown() override { platform::log::set_stderr(true); }
  platform::LogCapture captured;
  platform::Engine engine;
  platform::Camera* camera = nullptr;
  platform::GameObject* rig = nullptr;
};

TEST_F(LevelViewTest, ZeroValuesKeepTheScenesViewAndSetOnesReplaceIt) {
  // Zero in a level's position, field of view or fog means not set, so a default level must leave
  // the values from SetUp in place.
  game::Level plain;
  game::apply_level_view(engine.world(), plain);
  EXPECT_EQ(rig->local_position(), platform::Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(engine.render().fog().start, 7.0f);
  EXPECT_FLOAT_EQ(camera->field_of_view(), game::LevelViewSetup::kSceneFieldOfView);
  EXPECT_TRUE(captured.contains(platform::LogLevel::Warning, "Aspect Ratio: 1.5"));

  game::Level set;
  set.camPosition = {4.0f, 8.0f, -2.0f};
  set.fieldOfView = 30.0f;
  // The pair holds the fog's start and then its end.
  set.fogDistance = {12.0f, 30.5f};
  engine.set_screen_size(2400, 1000);  // 2.4 would give 10.8°, but the level's own value wins
  game::apply_level_view(engine.world(), set);
  EXPECT_EQ(rig->local_position(), set.camPosition);
  EXPECT_FLOAT_EQ(camera->field_of_view(), 30.0f);
  EXPECT_FLOAT_EQ(engine.render().fog().start, 12.0f);
  EXPECT_FLOAT_EQ(engine.render().fog().end, 30.5f);
}

TEST_F(LevelViewTest, ShadowsGoWhenThePlayerOrTheDeviceHasNone) {
  struct Case {
    bool shadowOnOff, supportsShadow, casts;
  };
  // Both flags have to be true for shadows; each of the other rows drops one of them, so neither
  // can be ignored unnoticed.
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    auto* light = engine.world().find_with_tag("Light")->get_component<platform::Light>();
    // Switched on again before each case, because the case before may have left the shadows off
    // and the result would then say nothing about this one.
    light->set_shadows(platform::ShadowMode::Soft);
    game::GameManager::AA().shadowOnOff = c.shadowOnOff;
    game::GameManager::AA().supportsShadow = c.supportsShadow;
    game::apply_level_view(engine.world(), game::Level{});
    EXPECT_EQ(light->casts_shadows(), c.casts) << c.shadowOnOff << c.supportsShadow;
  }
}

// The dressing on a played board: belts that scroll, and characters whose parts follow their
// animation controller.
class DressingTest : public board_test::SessionFixture {};

TEST_F(DressingTest, BeltsScrollAndTheCharactersShowTheirSteps) {
  // BandaLeft is the one belt that the count below expects, and the still Empty2nd is the fixed
  // block.
  game::PlaySession& s = open_level(inline_level(R"({"name": "Level1-0", "tiles": [
      {"type": "StartRight", "pos": [0, 0, 0]}, {"type": "Empty", "pos": [1, 0, 0]},
      {"type": "Empty", "pos": [2, 0, 0]}, {"type": "BandaLeft", "pos": [1, 0, 1]},
      {"type": "Empty2nd", "pos": [3, 0, 1], "still": true},
      {"type": "EndRight", "pos": [0, 0, 2]}, {"type": "Empty", "pos": [1, 0, 2]}, {"type": "Empty", "pos": [2, 0, 2]}]})"));
  platform::GameObject* board = s.world().find_with_tag("TileManager");
  board->add_component<game::BoardDressing>();
  s.run_frames(2);

  int belts = 0;
  for (platform::GameObject* tile : board->children()) {
    auto* r = tile->get_component<platform::MeshRenderer>();
    if (!r) continue;
    if (r->mesh == "BandaTile") {
      platform::GameObject* decal = tile->find_descendant("Decal");
      ASSERT_NE(decal, nullptr);
      EXPECT_NE(decal->get_component<game::AnimatedTexture>(), nullptr);
      ++belts;
    }
    if (tile->name() == "EmptyTile1" && tile->position().y > 0.4f) {
      EXPECT_EQ(r->mesh, "StoneTile") << "a fixed block";
    }
  }
  EXPECT_EQ(belts, 1);

  platform::GameObject* zada = game::TileManager::zada.get();
  ASSERT_NE(zada, nullptr);
  auto* look = zada->get_component<game::CharacterLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(zada->get_component<platform::MeshRenderer>()->enabled()) << "the parts replace the whole figure";
  ASSERT_NE(look->body(), nullptr);

  // During a step the look follows the controller and the body hops off its feet.
  platform::Swipe swipe;
  swipe.angle_degrees = game::PlaySession::swipe_angle(game::MoveDir::Right);
  platform::inject_swipe(s.input(), swipe);
  float highest = 0.0f;
  bool stepped = false;
  // The condition returns false throughout, so this runs the full 0.6 seconds and serves to look
  // at each frame. The hop's height and the Forward state are passing, so the highest value and a
  // flag that stays set keep what a single look at the end could miss.
  s.run_until(
      [&] {
        highest = std::max(highest, look->body()->local_position().y);
        stepped = stepped || look->shown_state() == "Forward";  // a Right move is a step ahead
        return false;
      },
      0.6);
  EXPECT_TRUE(stepped);
  EXPECT_GT(highest, 0.05f);
  // The count is read once the board is at rest; one swipe makes one move.
  s.run_until_settled();
  EXPECT_EQ(s.moves(), 1);
}

}  // namespace
