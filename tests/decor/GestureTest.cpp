// The board camera gestures, driven through the touch path.
#include "game/input/BoardManager.h"
#include "platform/input/SwipeInjector.h"
#include "platform/input/TransformGesture.h"
#include "tests/decor/DecorFixture.h"

using platform::Vec3;

namespace {

class TwistTest : public decor_test::DecorFixture {
 protected:
  void SetUp() override {
    DecorFixture::SetUp();
    pivot = &world().create("CameraPivot");
    auto& recognizer = world().create("Board");
    recognizer.add_component<platform::TransformGesture>();
    manager = &recognizer.add_component<game::BoardManager>();
    manager->camPivot = pivot->ref();
    run(1.0 / 60.0);
  }
  platform::GameObject* pivot = nullptr;
  game::BoardManager* manager = nullptr;
};

TEST_F(TwistTest, ATwistTurnsThePivotAndReleasingBringsItBack) {
  struct Case {
    float degrees;
  };
  for (const Case c : {Case{30.0f}, Case{-45.0f}}) {
    SCOPED_TRACE(c.degrees);
    platform::Twist twist;
    twist.degrees = c.degrees;
    twist.move_frames = 6;
    ASSERT_TRUE(platform::inject_twist(engine->input(), twist));
    // Up to the last move, before the lift.
    host->run_frames(platform::frames_of(twist) - 1);
    EXPECT_NEAR(pivot->local_yaw(), c.degrees, 0.5f);
    host->run_frames(1);
    run(1.05);
    EXPECT_NEAR(pivot->local_yaw(), 0.0f, 1e-3f);
    EXPECT_TRUE(platform::approx_equal(pivot->rotation() * Vec3(1, 0, 0), Vec3(1, 0, 0)));
  }
}

TEST_F(TwistTest, ADisabledManagerIgnoresTwists) {
  manager->set_enabled(false);
  platform::Twist twist;
  twist.degrees = 30.0f;
  platform::inject_twist(engine->input(), twist);
  host->run_frames(platform::frames_of(twist) - 1);
  EXPECT_NEAR(pivot->local_yaw(), 0.0f, 1e-4f);
}

class DragTurnTest : public decor_test::DecorFixture {
 protected:
  void SetUp() override {
    DecorFixture::SetUp();
    engine->set_screen_size(1000, 500);
    auto& board = world().create("TileManager");
    board.set_tag("TileManager");
    auto& input_object = world().create("Gestures");
    auto& recognizer = input_object.add_component<platform::TransformGesture>();
    turned = &world().create("Turned");
    auto& manager = turned->add_component<game::BoardManager1>();
    manager.ManipulationGesture = recognizer.ref_as(&recognizer);
    manager.set_enabled(false);  // re-enable so the subscription takes the recognizer just set
    manager.set_enabled(true);
    run(2.0 / 60.0);
    EXPECT_EQ(manager.tilesManager.get(), &board);
  }
  platform::GameObject* turned = nullptr;
};

TEST_F(DragTurnTest, AFullScreenDragTurnsTwoHundredDegrees) {
  struct Case {
    float angle;
    float length;
    Vec3 axis;
    float degrees;
  };
  // Right across the full width: −200° about y. Up across the full height: +200° about x.
  const Case cases[] = {{0.0f, 1000.0f, {0, 1, 0}, -200.0f}, {90.0f, 500.0f, {1, 0, 0}, 200.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    turned->set_local_rotation(platform::Quat(1, 0, 0, 0));
    platform::Swipe swipe;
    swipe.angle_degrees = c.angle;
    swipe.length_pixels = c.length;
    swipe.start = platform::Vec2(0.0f, 0.0f);
    swipe.move_frames = 8;
    ASSERT_TRUE(platform::inject_swipe(engine->input(), swipe));
    host->run_frames(platform::frames_of(swipe) + 1);
    const platform::Quat expected = glm::angleAxis(glm::radians(c.degrees), c.axis);
    const Vec3 probe(0.3f, 0.5f, 0.8f);
    EXPECT_TRUE(platform::approx_equal(turned->local_rotation() * probe, expected * probe, 1e-3f));
  }
}

}  // namespace
