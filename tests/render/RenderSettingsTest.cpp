// Render settings: quality presets, shadows under quality, fog, camera aspect and lookup, pointer.
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Covers the world-wide render settings together with the cameras and lights that depend on them.
// Cameras take their aspect from the screen size held there, and a light's wanted shadows pass
// through the quality preset before they are drawn. Bad input is either refused, leaving the last
// good value, or clamped to a range, and the tests tell the two apart.
class RenderSettingsTest : public test::RenderFixture {};

TEST_F(RenderSettingsTest, QualityPresetsZeroToTwoAreTakenAndOthersRefused) {
  struct Case {
    int level;
    bool accepted;
    int quality_after;
  };
  const Case cases[] = {{0, true, 0}, {1, true, 1}, {2, true, 2}, {3, false, 2}, {-1, false, 2}, {100, false, 2}};
  for (const Case& c : cases) {
    // Each case starts from level 2, so a refused level must still read 2 afterwards.
    ASSERT_TRUE(render.set_quality(2));
    EXPECT_EQ(render.set_quality(c.level), c.accepted) << "level " << c.level;
    EXPECT_EQ(render.quality(), c.quality_after) << "level " << c.level;
  }
  // Repeated from Low, since the table alone could not tell keeping the old level from falling
  // back to 2.
  ASSERT_TRUE(render.set_quality(kQualityLow));
  EXPECT_FALSE(render.set_quality(3));
  EXPECT_EQ(render.quality_preset().name, "Low") << "a refused level leaves the preset as it was";
}

TEST_F(RenderSettingsTest, LightShadowsAreCappedByTheQualityPreset) {
  Light& light = world.create("Sun").add_component<Light>();
  struct Case {
    ShadowMode wanted;
    int quality;
    ShadowMode drawn;
  };
  // Quality is a ceiling, not a setting: High allows soft shadows, Medium lowers soft to hard and
  // Low draws none, while a light that asks for less than the ceiling gets just what it asked for.
  const Case cases[] = {
      {ShadowMode::Soft, kQualityHigh, ShadowMode::Soft}, {ShadowMode::Soft, kQualityMedium, ShadowMode::Hard},
      {ShadowMode::Soft, kQualityLow, ShadowMode::None},  {ShadowMode::Hard, kQualityHigh, ShadowMode::Hard},
      {ShadowMode::None, kQualityHigh, ShadowMode::None},
  };
  for (const Case& c : cases) {
    light.set_shadows(c.wanted);
    ASSERT_TRUE(render.set_quality(c.quality));
    EXPECT_EQ(render.drawn_shadows(light), c.drawn)
        << "wanted " << static_cast<int>(c.wanted) << " at quality " << c.quality;
  }
  // Strength is clamped to 0 to 1 rather than refused.
  light.set_shadow_strength(1.5f);
  EXPECT_EQ(light.shadow_strength(), 1.0f);
  light.set_shadow_strength(-0.5f);
  EXPECT_EQ(light.shadow_strength(), 0.0f);
}

TEST_F(RenderSettingsTest, LinearFogCoversFromStartToEndAndSurvivesAnEmptyRange) {
  Fog& fog = render.fog();
  EXPECT_EQ(fog.amount(1000.0f), 0.0f) << "fog is off until enabled";
  fog.enabled = true;
  fog.start = 10.0f;
  fog.end = 30.0f;
  EXPECT_EQ(fog.amount(5.0f), 0.0f);
  // Linear between the ends: (20 - 10) / (30 - 10) = 0.5.
  EXPECT_FLOAT_EQ(fog.amount(20.0f), 0.5f);
  EXPECT_EQ(fog.amount(40.0f), 1.0f);
  fog.end = 10.0f;  // end at the start: a wall of fog, not a division by zero
  // With start and end both 10 the ramp becomes a step: none at 9, full from 10 on.
  EXPECT_EQ(fog.amount(9.0f), 0.0f);
  EXPECT_EQ(fog.amount(10.0f), 1.0f);
}

TEST_F(RenderSettingsTest, CameraAspectFollowsTheScreenAndBadSizesAreRefused) {
  GameObject& rig = world.create("CameraRig");
  GameObject& object = world.create("Main Camera", &rig);
  Camera& camera = object.add_component<Camera>();
  // No size has been set yet, so this is the default screen of 1920 by 1080.
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
  ASSERT_TRUE(render.set_screen_size(2400, 1080));
  EXPECT_FLOAT_EQ(camera.aspect(), 2400.0f / 1080.0f);

  // A zero or negative side refuses the whole size, with one error logged for each call, and the
  // aspect stays at 2400 / 1080.
  EXPECT_FALSE(render.set_screen_size(0, 1080));
  EXPECT_FALSE(render.set_screen_size(800, -1));
  EXPECT_FLOAT_EQ(camera.aspect(), 2400.0f / 1080.0f);
  EXPECT_EQ(captured.count(LogLevel::Error), 2u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "screen size 0x1080"));

  camera.set_field_of_view(12.5f);
  EXPECT_EQ(camera.field_of_view(), 12.5f);
  // NaN is refused and 12.5 stays, whereas the finite 500 below is clamped to the maximum.
  camera.set_field_of_view(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(camera.field_of_view(), 12.5f);
  camera.set_field_of_view(500.0f);
  EXPECT_EQ(camera.field_of_view(), Camera::kMaxFieldOfView);

  // Position comes from the object: moving the rig moves the camera.
  rig.set_local_position({1.0f, 2.0f, 3.0f});
  // The camera has no offset from the rig, so its eye is at (1, 2, 3), and the view matrix must
  // carry that world point to the origin.
  const glm::vec4 eye_in_view = camera.view_matrix() * glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
  EXPECT_NEAR(glm::length(glm::vec3(eye_in_view)), 0.0f, 1e-5f);
}

TEST_F(RenderSettingsTest, MainCameraPrefersTheTaggedOneAndMainLightSkipsDisabledOnes) {
  Camera& other = world.create("Overlay").add_component<Camera>();
  EXPECT_EQ(render.main_camera(), &other) << "with no tagged camera the first one is the main camera";
  GameObject& tagged = world.create("Main Camera");
  tagged.set_tag(kMainCameraTag);
  Camera& main = tagged.add_component<Camera>();
  EXPECT_EQ(render.main_camera(), &main);
  // An inactive object's camera does not count even when tagged, so the choice falls back to the
  // untagged one.
  tagged.set_active(false);
  EXPECT_EQ(render.main_camera(), &other);

  Light& off = world.create("Off").add_component<Light>();
  Light& on = world.create("Light").add_component<Light>();
  // The disabled light was created first, so picking by order alone would return the wrong one.
  off.set_enabled(false);
  EXPECT_EQ(render.main_light(), &on);
}

TEST_F(RenderSettingsTest, PointerPictureAndBackToTheSystemPointer) {
  EXPECT_TRUE(render.pointer().is_system());
  render.set_pointer("hand", {4.0f, 2.0f}, PointerMode::Software);
  EXPECT_EQ(render.pointer().picture, "hand");
  EXPECT_EQ(render.pointer().hot_spot, Vec2(4.0f, 2.0f));
  // Going back to the system pointer drops the picture but takes the hot spot passed here.
  render.use_system_pointer({4.0f, 2.0f});
  EXPECT_TRUE(render.pointer().is_system());
  EXPECT_EQ(render.pointer().hot_spot, Vec2(4.0f, 2.0f));
}

TEST_F(RenderSettingsTest, ServiceLeavesTheWorldWhenItGoes) {
  World other;
  {
    // The settings register themselves as the world's service when built and withdraw when
    // destroyed; the inner scope ends them while the world lives on.
    RenderSettings scoped{other};
    EXPECT_EQ(other.find_service<RenderSettings>(), &scoped);
  }
  EXPECT_EQ(other.find_service<RenderSettings>(), nullptr);
}

}  // namespace

TEST_F(RenderSettingsTest, ALensShiftMovesThePictureAcrossTheScreenWithoutTurningTheCamera) {
  ASSERT_TRUE(render.set_screen_size(1000, 500));
  GameObject& object = world.create("Main Camera");
  Camera& camera = object.add_component<Camera>();
  camera.set_field_of_view(30.0f);
  // Looking along +z from the origin: a point straight ahead is the middle of the screen.
  const Vec3 ahead{0.0f, 0.0f, 10.0f};
  auto at = camera.world_to_screen(ahead);
  // The result is empty for a point behind the camera, so it is checked before being read.
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 500.0f, 1e-3f);
  EXPECT_NEAR(at->y, 250.0f, 1e-3f);
  EXPECT_FALSE(camera.world_to_screen({0.0f, 0.0f, -10.0f})) << "behind the camera";

  // A shift of (0.5, −0.5) is a quarter of the screen right and down.
  const std::optional<Vec2> off_axis = camera.world_to_screen({1.0f, 1.0f, 10.0f});
  // A shift of 1 is half the screen: 0.5 × 500 = 250 right and -0.5 × 250 = -125, down because y
  // points up. The centre (500, 250) lands on (750, 125).
  camera.set_lens_shift({0.5f, -0.5f});
  at = camera.world_to_screen(ahead);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 750.0f, 1e-3f);
  EXPECT_NEAR(at->y, 125.0f, 1e-3f);
  // The same off-centre point as before the shift; it must move by the same (250, -125) as the
  // centre did.
  const std::optional<Vec2> shifted = camera.world_to_screen({1.0f, 1.0f, 10.0f});
  ASSERT_TRUE(off_axis && shifted);
  EXPECT_NEAR(shifted->x - off_axis->x, 250.0f, 1e-3f) << "every point moves alike: the perspective stays";
  EXPECT_NEAR(shifted->y - off_axis->y, -125.0f, 1e-3f);

  // One infinite component refuses the whole shift, so the earlier pair stays, y included.
  camera.set_lens_shift({std::numeric_limits<float>::infinity(), 0.0f});
  EXPECT_EQ(camera.lens_shift(), Vec2(0.5f, -0.5f));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "lens shift is not a finite number"));
}
