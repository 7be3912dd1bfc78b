// The in-house rewarded clips: loading, the countdown, how a clip ends and when the reward comes.
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/online/HouseVideoSource.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class HouseVideoSourceTest : public ::testing::Test {
 protected:
  HouseVideoSourceTest() { log::set_stderr(false); }
  ~HouseVideoSourceTest() override { log::set_stderr(true); }

  HouseVideoOptions options(double skippable_after = -1.0, bool reload = false) {
    HouseVideoOptions o;
    o.name = "promotion";
    o.find_clip = [this]() -> std::optional<HouseClip> {
      if (!clip_available) return std::nullopt;
      return HouseClip{"video/intro", 3.0};
    };
    o.load_seconds = 0.5;
    o.skippable_after = skippable_after;
    o.reload_after_show = reload;
    return o;
  }

  // Loads and waits until ready.
  void ready(HouseVideoSource& source) {
    source.load("unit", {"game"});
    EXPECT_FALSE(source.is_ready());
    host.run_seconds(0.5);
    EXPECT_TRUE(source.is_ready());
  }

  LogCapture captured;
  World world;
  HeadlessHost host{world};
  bool clip_available = true;
};

TEST_F(HouseVideoSourceTest, AClipWatchedToTheEndFinishesAndRewards) {
  HouseVideoSource source(world, options());
  int rewards = 0;
  source.set_reward_handler([&] { ++rewards; });
  ready(source);
  EXPECT_EQ(source.keywords(), std::vector<std::string>{"game"});
  std::optional<VideoResult> result;
  source.show([&](VideoResult r) { result = r; });
  EXPECT_TRUE(source.playing());
  EXPECT_FALSE(source.is_ready());
  host.run_seconds(1.0);
  EXPECT_NEAR(source.seconds_left(), 2.0, 1e-6);
  EXPECT_FALSE(result);
  host.run_seconds(2.0);
  EXPECT_EQ(result, VideoResult::Finished);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(source.playing());
  host.run_seconds(1.0);
  EXPECT_FALSE(source.is_ready()) << "an ad unit loads again only when asked";
}

TEST_F(HouseVideoSourceTest, EndingEarlyIsSkippedWithoutAReward) {
  struct Case {
    const char* name;
    double skippable_after;
    bool use_skip;
    double at;
  } cases[] = {{"closed", -1.0, false, 1.0}, {"skipped once allowed", 1.0, true, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world of its own for each source: the source ticks in its world's frames for good.
    World own_world;
    HeadlessHost own_host{own_world};
    HouseVideoSource source(own_world, options(c.skippable_after));
    int rewards = 0;
    source.set_reward_handler([&] { ++rewards; });
    source.load("unit", {});
    own_host.run_seconds(0.5);
    ASSERT_TRUE(source.is_ready());
    std::optional<VideoResult> result;
    source.show([&](VideoResult r) { result = r; });
    own_host.run_seconds(c.at);
    if (c.use_skip) {
      EXPECT_TRUE(source.can_skip());
      source.skip();
    } else {
      EXPECT_FALSE(source.can_skip());
      source.close();
    }
    own_host.run_frames(1);
    EXPECT_EQ(result, VideoResult::Skipped);
    EXPECT_EQ(rewards, 0);
  }
}

TEST_F(HouseVideoSourceTest, SkipIsRefusedBeforeItsTime) {
  HouseVideoSource source(world, options(2.0));
  ready(source);
  std::optional<VideoResult> result;
  source.show([&](VideoResult r) { result = r; });
  host.run_seconds(1.0);
  source.skip();
  host.run_frames(1);
  EXPECT_FALSE(result);
  EXPECT_TRUE(source.playing());
}

TEST_F(HouseVideoSourceTest, AClipThatIsGoneWhenShownFailsWithoutAReward) {
  HouseVideoSource source(world, options());
  int rewards = 0;
  source.set_reward_handler([&] { ++rewards; });
  ready(source);
  clip_available = false;
  std::optional<VideoResult> result;
  source.show([&](VideoResult r) { result = r; });
  EXPECT_FALSE(result) << "told later, as a real failure is";
  host.run_frames(1);
  EXPECT_EQ(result, VideoResult::Failed);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "has no clip to play"));
}

TEST_F(HouseVideoSourceTest, WithoutAClipASourceNeverGetsReady) {
  clip_available = false;
  HouseVideoSource source(world, options());
  source.load("unit", {});
  host.run_seconds(1.0);
  EXPECT_FALSE(source.is_ready());
}

TEST_F(HouseVideoSourceTest, APlacementIsReadyAgainByItselfAndNeedsSettingUpFirst) {
  HouseVideoOptions o = options(0.0, true);
  o.needs_initialise = true;
  HouseVideoSource source(world, o);
  EXPECT_FALSE(source.initialised());
  source.load("rewardedVideo", {});
  host.run_seconds(1.0);
  EXPECT_FALSE(source.is_ready());
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "before it was initialised"));
  source.initialise("game-id");
  EXPECT_EQ(source.game_id(), "game-id");
  ready(source);
  source.show({});
  source.skip();
  host.run_frames(1);
  host.run_seconds(0.5);
  EXPECT_TRUE(source.is_ready());
}

}  // namespace
