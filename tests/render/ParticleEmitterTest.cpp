// Particle emitters: play, stop, rate, lifetime, cap by quality, one-shot duration.
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Drives emitters through a headless host that steps the world's clock, then compares live
// particle counts with what rate, lifetime, burst and duration predict. The emitter's settings are
// written before play(), and time passes only in the host's run calls, so each count belongs to a
// known moment.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  // Empties the world while the render settings and host still exist; as later members they are
  // destroyed before it.
  void TearDown() override { world.clear(); }
  World world;
  RenderSettings render{world};
  HeadlessHost host{world};  // 60 frames a second
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  ParticleEmitter& fx = world.create("Sparks").add_component<ParticleEmitter>();
  fx.rate = 30.0f;
  fx.lifetime = 0.5f;
  host.run_frames(30);
  EXPECT_EQ(fx.count(), 0) << "nothing is emitted before play";

  fx.play();
  host.run_seconds(0.25);
  // 30 a second for 0.25 s is 7.5 particles, hence the tolerance of one.
  EXPECT_NEAR(fx.count(), 7, 1);
  host.run_seconds(1.0);
  EXPECT_NEAR(fx.count(), 15, 1) << "steady state: rate × lifetime";

  fx.stop();
  EXPECT_FALSE(fx.is_playing());
  EXPECT_GT(fx.count(), 0) << "live particles die out on their own";
  host.run_seconds(0.5);
  EXPECT_EQ(fx.count(), 0);
}

TEST_F(ParticleEmitterTest, BurstStopClearAndDisableEmptyTheEmitter) {
  ParticleEmitter& fx = world.create("Poof").add_component<ParticleEmitter>();
  fx.burst = 12;
  fx.rate = 0.0f;
  fx.play();
  // The burst appears inside play() itself: no frame has run, and the rate is zero.
  EXPECT_EQ(fx.count(), 12);
  fx.stop(true);
  EXPECT_EQ(fx.count(), 0);
  fx.play();
  fx.set_enabled(false);
  EXPECT_EQ(fx.count(), 0);
  EXPECT_FALSE(fx.is_playing());
}

TEST_F(ParticleEmitterTest, NonLoopingEmitterStopsAfterItsDurationAndQualityCapsTheCount) {
  ParticleEmitter& fx = world.create("Confetti").add_component<ParticleEmitter>();
  fx.loop = false;
  fx.duration = 0.5f;
  // 600 a second for 0.5 s would make about 300, and a 10 s lifetime lets none die during the run,
  // so the final count is the preset's cap.
  fx.rate = 600.0f;
  fx.lifetime = 10.0f;
  ASSERT_TRUE(render.set_quality(kQualityLow));
  fx.play();
  host.run_seconds(1.0);
  EXPECT_FALSE(fx.is_playing());
  EXPECT_EQ(fx.count(), kQualityPresets[kQualityLow].max_particles);
}

TEST_F(ParticleEmitterTest, PausedGameTimeFreezesParticles) {
  ParticleEmitter& fx = world.create("Smoke").add_component<ParticleEmitter>();
  fx.rate = 60.0f;
  fx.play();
  host.run_seconds(0.5);
  const int before = fx.count();
  // At time scale zero the host still runs frames, but particles neither age nor appear.
  world.clock().set_time_scale(0.0f);
  host.run_seconds(2.0);
  EXPECT_EQ(fx.count(), before);
}

}  // namespace
