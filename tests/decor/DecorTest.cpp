// The star, the meeting-tile bounce, the scenery and the scrolling belt.
#include "game/audio/AudioManager.h"
#include "game/audio/SoundClips.h"
#include "game/board/BoardDecorations.h"
#include "game/board/EndPointAnimation.h"
#include "game/board/EnvironmentManager.h"
#include "game/board/StarManager.h"
#include "game/board/TileManager.h"
#include "game/startup/AnimatedTexture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Templates.h"
#include "tests/board/SessionFixture.h"
#include "tests/decor/DecorFixture.h"

#include <algorithm>

using platform::Vec3;

namespace {

// A level written in the test.
game::Level inline_level(std::string_view json) {
  // A parse error fails the test with its message but does not end it, so an empty level is
  // returned to keep the caller going.
  auto level = game::parse_level_json(json, "inline level");
  EXPECT_TRUE(level) << level.error;
  return level ? std::move(*level.level) : game::Level{};
}

class StarTest : public decor_test::DecorFixture {
 protected:
  // The scene's builder must be registered before it is loaded. The characters and the star are
  // created after the load, and one frame then runs so that the star is already going when a test
  // measures it.
  void SetUp() override {
    DecorFixture::SetUp();
    // A live audio manager with every clip, so the star's sound can be heard in the recording.
    game::add_placeholder_sounds(engine->audio().bank());
    engine->scenes().register_scene("Level1", 1, [this](platform::World& w) {
      auto& manager = w.create("AudioManager").add_component<game::AudioManager>();
      manager.audios = game::clips_from_bank(engine->audio().bank());
    });
    engine->scenes().load("Level1");
    zada = &world().create("Zada");
    revu = &world().create("Revu");
    zada->set_position({5.0f, 0.1f, 5.0f});
    revu->set_position({-5.0f, 0.1f, -5.0f});
    // These references are static and the star finds the characters through them. TearDown empties
    // them, or they would carry over into the next test after this world has gone.
    game::TileManager::zada = zada->ref();
    game::TileManager::revu = revu->ref();
    star = &world().create("Star");
    star->set_position({0.0f, 0.35f, 0.0f});
    star->add_component<game::StarManager>();
    run(1.0 / 60.0);
  }
  void TearDown() override {
    game::TileManager::zada = {};
    game::TileManager::revu = {};
    DecorFixture::TearDown();
  }
  platform::GameObject* zada = nullptr;
  platform::GameObject* revu = nullptr;
  platform::GameObject* star = nullptr;
};

// Half a second at 100 degrees a second is 50 degrees. The tolerance is below the turn of a single
// frame, about 1.67 degrees, so one frame too many or too few would show. Both characters stand
// about seven units away.
TEST_F(StarTest, TurnsAHundredDegreesASecondWhileNobodyIsNear) {
  const float before = star->yaw();
  run(0.5);
  EXPECT_NEAR(star->yaw() - before, 50.0f, 0.5f);
  EXPECT_EQ(game::GameManager::AA().currentLevelStars, 0);
}

// The two distances lie close on either side of the reach: 0.52 misses and 0.51 takes the star.
// The miss must come first, because the star is destroyed by the hit and each row starts by
// reading its position.
TEST_F(StarTest, ACharacterWithinReachTakesItOnceAndItIsHeard) {
  struct Case {
    float distance;
    bool taken;
  };
  // The star stands 0.35 above its tile, a resting character 0.1 above it: 0.25 apart when on it.
  const Case cases[] = {{0.52f, false}, {0.51f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    revu->set_position(star->position() + Vec3(0.0f, -c.distance, 0.0f));
    zada->set_position(star->position() + Vec3(0.0f, -c.distance, 0.0f));  // both at once: still one star
    run(2.0 / 60.0);
    EXPECT_EQ(game::GameManager::AA().currentLevelStars, c.taken ? 1 : 0);
  }
  EXPECT_EQ(world().find("Star"), nullptr);
  const auto played = engine->recording()->played_clips();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Star"), 1) << "the pick-up plays the star sound";
}

TEST(StarSoundTest, TheTableNamesAStarClip) {
  auto field = game::find_sound("Star");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field, &game::aud::star);
}

class EndPointTest : public decor_test::DecorFixture {};

// Counted from the meeting: at 0.5 seconds the flag is set but the tile is unchanged, at 1.02 it
// is stretched, and at 1.52 it is back to its size with no tween left. The later check shows that
// the meeting, which stays true, does not start it again.
TEST_F(EndPointTest, BouncesOneSecondAfterTheMeetingForHalfASecond) {
  auto& tile = world().create("EndPointTile");
  tile.set_local_scale({1.0f, 1.0f, 1.0f});
  auto& bounce = tile.add_component<game::EndPointAnimation>();
  run(0.5);
  EXPECT_FALSE(bounce.flag);
  game::GameManager::AA().theyMet = true;
  run(0.5);
  EXPECT_TRUE(bounce.flag);
  EXPECT_FLOAT_EQ(tile.local_scale().y, 1.0f) << "nothing moves before the second is over";
  // Slightly more than half a second, so the check falls just after the one-second mark, when the
  // stretch has begun but has not yet died down.
  run(0.52);
  EXPECT_GT(tile.local_scale().y, 1.05f) << "stretched, bouncing back";
  run(0.5);
  EXPECT_NEAR(tile.local_scale().y, 1.0f, 1e-4f);
  EXPECT_FALSE(engine->tweens().is_tweening(tile));
  run(2.0);
  EXPECT_NEAR(tile.local_scale().y, 1.0f, 1e-4f) << "it plays once";
}

TEST_F(EndPointTest, PlayingByNameStretchesAtOnce) {
  auto& tile = world().create("EndPointTile");
  tile.add_component<game::EndPointAnimation>();
  // No frame runs between the message and the check, so the stretch to 3 has to happen within the
  // call.
  ASSERT_TRUE(world().send(tile, "PlayEndPointAnimation"));
  EXPECT_FLOAT_EQ(tile.local_scale().y, 3.0f);
}

class EnvironmentTest : public decor_test::DecorFixture {
 protected:
  void SetUp() override {
    DecorFixture::SetUp();
    for (const char* name : {"EnvA", "EnvB"}) {
      // The name is captured by value because the builder is called long after the loop variable
      // has moved on.
      engine->templates().add(name, [name](platform::World& w) -> platform::GameObject& {
        auto& root = w.create(name);
        // An odd place on purpose: a scenery that ends up at the origin must have been moved there
        // by the manager.
        root.set_position({3.0f, 4.0f, 5.0f});
        // Sparks comes before Mist, and Trees between them has no emitter. That lets a test tell
        // the removal of the first particle system from the removal of the first child or of all
        // emitters.
        w.create("Sparks", &root).add_component<platform::ParticleEmitter>();
        w.create("Trees", &root).add_component<platform::MeshRenderer>().mesh = "Tree";
        w.create("Mist", &root).add_component<platform::ParticleEmitter>();
        return root;
      });
    }
    holder = &world().create("Environment");
    // Off the origin, so that a position of zero in the world differs from zero relative to this
    // object.
    holder->set_position({1.0f, 0.0f, 0.0f});
  }
  platform::GameObject* holder = nullptr;
};

TEST_F(EnvironmentTest, PutsTheLevelsSceneryUnderItsObject) {
  // Environment2 picks the second entry of the list, "EnvB": the names count from one and the list
  // from zero.
  game::GameManager::AA().levels[0].environment = game::EnvType::Environment2;
  game::GameManager::AA().supportsShadow = true;
  holder->add_component<game::EnvironmentManager>().envs = {"EnvA", "EnvB"};
  run(1.0 / 60.0);
  ASSERT_EQ(holder->children().size(), 1u);
  platform::GameObject* scenery = holder->children().front();
  EXPECT_EQ(scenery->name(), "EnvB");
  // World origin minus the holder's x of 1 gives -1 as the local position.
  EXPECT_EQ(scenery->local_position(), Vec3(-1.0f, 0.0f, 0.0f)) << "placed at the world origin";
  EXPECT_EQ(scenery->local_scale(), Vec3(1.0f));
  EXPECT_NE(scenery->find_descendant("Sparks"), nullptr);
  EXPECT_NE(scenery->find_descendant("Mist"), nullptr);
}

// Only the first emitter in the hierarchy goes. Mist, the second one, and Trees, which has only a
// mesh, must survive.
TEST_F(EnvironmentTest, WithoutShadowsTheFirstParticleSystemGoesAndTheRestStays) {
  game::GameManager::AA().supportsShadow = false;
  holder->add_component<game::EnvironmentManager>().envs = {"EnvA", "EnvB"};
  run(2.0 / 60.0);
  platform::GameObject* scenery = holder->children().front();
  EXPECT_EQ(scenery->find_descendant("Sparks"), nullptr);
  EXPECT_NE(scenery->find_descendant("Mist"), nullptr);
  EXPECT_NE(scenery->find_descendant("Trees"), nullptr);
}

TEST_F(EnvironmentTest, AnEnvironmentTheSceneDoesNotListMakesNoSceneryAndSaysSo) {
  // The list below has two entries, so the ninth has nothing to point to. The holder stays empty
  // and an error gives the number.
  game::GameManager::AA().levels[0].environment = game::EnvType::Environment9;
  holder->add_component<game::EnvironmentManager>().envs = {"EnvA", "EnvB"};
  run(1.0 / 60.0);
  EXPECT_TRUE(holder->children().empty());
  EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "scenery 9"));
}

class BeltTest : public decor_test::DecorFixture {};

// A speed of -0.9 moves the offset by +0.9 a second, so the sign is turned round. The component's
// own offset keeps growing, to 1.8 after two seconds, while the material drawn gets only the part
// after the whole number, 0.8.
TEST_F(BeltTest, LinealScrollsByTheFrameTimeAndTheRendererShowsTheFraction) {
  auto& belt = world().create("Belt");
  auto& renderer = belt.add_component<platform::MeshRenderer>();
  renderer.add_material(platform::Material{});
  auto& scroll = belt.add_component<game::AnimatedTexture>();
  scroll.offSetSpeed = {-0.9f, 0.0f};
  run(1.0);
  EXPECT_NEAR(scroll.offSet.x, 0.9f, 1e-3f);
  run(1.0);
  EXPECT_NEAR(scroll.offSet.x, 1.8f, 1e-3f);
  const float drawn = renderer.drawn_material(0)->texture_offset.x;
  EXPECT_NEAR(drawn, scroll.offSet.x - std::floor(scroll.offSet.x), 1e-4f);
  EXPECT_GE(drawn, 0.0f);
  EXPECT_LT(drawn, 1.0f);
}

TEST_F(BeltTest, ItsLoopFallsSilentWhenTheLevelIsWonOrSoundIsOff) {
  auto& belt = world().create("Belt");
  belt.add_component<platform::MeshRenderer>().add_material(platform::Material{});
  auto& scroll = belt.add_component<game::AnimatedTexture>();
  // Set before the first frame runs, so that the component has its clip when it starts.
  scroll._audio = engine->audio().bank().add_placeholder("Rattle", 1.0);
  run(2.0 / 60.0);
  // The test adds no audio source itself; finding one shows that the scrolling component put it on
  // the belt.
  auto* source = belt.get_component<platform::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->is_playing());
  EXPECT_FALSE(source->mute());
  game::GameManager::AA().showWin = true;
  run(1.0 / 60.0);
  EXPECT_TRUE(source->mute());
  // Taken back before the sound is switched off, so the second mute can only come from the sound
  // setting.
  game::GameManager::AA().showWin = false;
  game::GameManager::AA().sfxOnOff = false;
  run(1.0 / 60.0);
  EXPECT_TRUE(source->mute());
}

// On a real board: a star next to Zada's start is taken during the step onto its tile.
class BoardStarTest : public board_test::SessionFixture {};

// Two rows of three tiles, at z 0 and z 2. The star lies on the tile at x 1, one step from the
// start at x 0, so a single swipe to the right reaches it.
TEST_F(BoardStarTest, AStarNextToTheStartIsTakenDuringTheStep) {
  game::PlaySession& s = open_level(inline_level(R"({"name": "Level1-0", "tiles": [
      {"type": "StartRight", "pos": [0, 0, 0]}, {"type": "Empty", "pos": [1, 0, 0], "hasStar": true},
      {"type": "Empty", "pos": [2, 0, 0]},
      {"type": "EndRight", "pos": [0, 0, 2]}, {"type": "Empty", "pos": [1, 0, 2]}, {"type": "Empty", "pos": [2, 0, 2]}]})"));
  s.run_frames(2);
  platform::GameObject* star = s.world().find("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_NE(star->get_component<game::StarManager>(), nullptr)
      << "the board's own decorations gave it its behaviour, headless too";
  // The star is counted and gone as soon as this returns; no further frames are run before the
  // checks.
  s.swipe(game::MoveDir::Right);
  EXPECT_EQ(s.state().currentLevelStars, 1);
  EXPECT_EQ(s.world().find("Star"), nullptr);
}

}  // namespace
