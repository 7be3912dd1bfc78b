// The tween service: frame-exact completion, order, kill, time scale, loops, speed, messages.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Starts a tween from its Update in a chosen frame, as game components do.
class Starter : public Component {
 public:
  // The clock's frame number must equal this for start to run, so it runs in one frame only.
  std::uint64_t frame = 0;
  std::function<void()> start;
  void Update() override {
    if (start && clock().frame() == frame) start();
  }
};

// Publishes the step-end operation that tweens call by name.
class Receiver : public Component {
 public:
  explicit Receiver(std::vector<std::string>& journal) : journal_(journal) {
    // The entry records the position at the moment the message arrives, which shows whether the
    // last step was applied before the message went out.
    publish("FinishMoving", [this] { journal_.push_back("FinishMoving x=" + std::to_string(object().position().x)); });
  }

 private:
  std::vector<std::string>& journal_;
};

// An interface group whose opacity fades.
class Group : public Component, public FadeTarget {
 public:
  float alpha = 1.0f;
  float fade_value() const override { return alpha; }
  void set_fade_value(float value) override { alpha = value; }
};

// Steps a world by hand, frame by frame, with the tween service attached. The world is declared
// before the service and the host because both are built on it and must be destroyed before it.
// The host steps at 60 frames a second, so 0.5 s are 30 frames. A tween started between frames
// first advances in the next frame, and one started during frame N with a length of 30 frames
// completes in frame N + 30.
class TweenTest : public ::testing::Test {
 protected:
  // Some tests cause errors on purpose; they are kept off the console and read from the captured
  // log instead.
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override { log::set_stderr(true); }

  std::uint64_t frame() const { return world.clock().frame(); }

  LogCapture captured;
  World world;
  TweenSystem tweens{world};
  HeadlessHost host{world};
};

TEST_F(TweenTest, HalfSecondTweenStartedInAnUpdateCompletesThirtyFramesLaterOnce) {
  GameObject& character = world.create("Zada");
  auto& starter = character.add_component<Starter>();
  int completions = 0;
  std::uint64_t completed_in = 0;
  starter.frame = 3;
  starter.start = [&] {
    tweens.move(character, Vec3(1.0f, 0.1f, 0.0f), 0.5f).on_complete([&] {
      ++completions;
      completed_in = frame();
    });
  };
  host.run_frames(3);
  // Started in this frame's Update, before the Tweens stage: it has not moved yet.
  EXPECT_EQ(character.position(), Vec3(0.0f));
  // These are frames 4 to 32, 29 steps of 30, so the tween must still be on its way.
  host.run_frames(29);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(character.position().x, 1.0f);
  EXPECT_TRUE(tweens.is_tweening(character));
  host.run_frames(1);
  EXPECT_EQ(completions, 1);
  // Started in frame 3 and 30 frames long, so it ends in frame 33.
  EXPECT_EQ(completed_in, 33u);
  EXPECT_EQ(character.position(), Vec3(1.0f, 0.1f, 0.0f));
  EXPECT_FALSE(tweens.is_tweening(character));
  // Another second passes to show that a finished tween does not complete again.
  host.run_frames(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenTest, EasesOutExponentiallyUnlessToldOtherwise) {
  struct Case {
    const char* name;
    bool set;
    Ease ease;
    float at_half_time;
  };
  // The ease of the first row is not used, because its flag leaves the tween on its default curve.
  const Case cases[] = {
      {"default", false, Ease::Linear, 0.96875f},  // 1 - 2^-5
      {"linear", true, Ease::Linear, 0.5f},
      {"in-quad", true, Ease::InQuad, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& owner = world.create(c.name);
    float value = -1.0f;
    TweenHandle h = tweens.value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    // The ease is set through the handle after the tween was made but before its first frame, so
    // it holds for the whole run.
    if (c.set) h.ease(c.ease);
    host.run_frames(15);
    EXPECT_NEAR(value, c.at_half_time, 1e-5f);
    tweens.kill_all(owner);
  }
}

// Tweens advance in the order they were started. In frame 30, a takes its last step and completes
// while b still stands at step 29, about 0.9988 on the default curve; when b completes, a is
// already at 1.
TEST_F(TweenTest, EachTweenAppliesAndCompletesBeforeTheNextAdvances) {
  GameObject& a = world.create("a");
  GameObject& b = world.create("b");
  float b_seen_by_a = -1.0f;
  float a_seen_by_b = -1.0f;
  tweens.move(a, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { b_seen_by_a = b.position().x; });
  tweens.move(b, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { a_seen_by_b = a.position().x; });
  host.run_frames(30);
  EXPECT_LT(b_seen_by_a, 1.0f);  // b had not taken its last step when a completed
  EXPECT_GT(b_seen_by_a, 0.9f);
  EXPECT_EQ(a_seen_by_b, 1.0f);
}

// After 15 of 60 linear frames the tile stands at z = 1. A plain kill leaves it there without a
// completion; a kill with completion puts it at 4 and completes once.
TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndAndCompletesOnce) {
  struct Case {
    bool complete;
    int completions;
    bool at_end;
  };
  for (const Case c : {Case{false, 0, false}, Case{true, 1, true}}) {
    SCOPED_TRACE(c.complete ? "with completion" : "without completion");
    GameObject& tile = world.create("tile");
    int completions = 0;
    const TweenHandle h =
        tweens.move(tile, Vec3(0.0f, 0.0f, 4.0f), 1.0f).ease(Ease::Linear).on_complete([&] { ++completions; });
    host.run_frames(15);
    const float mid = tile.position().z;
    tweens.kill(h, c.complete);
    tweens.kill(h, c.complete);  // a second kill finds nothing
    // Runs past the tween's natural end, so a tween that had survived the kill would show up here.
    host.run_frames(60);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FLOAT_EQ(tile.position().z, c.at_end ? 4.0f : mid);
    EXPECT_FALSE(tweens.alive(h));
    EXPECT_FALSE(tweens.is_tweening(tile));
  }
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfThatObjectOnly) {
  GameObject& character = world.create("Revu");
  GameObject& other = world.create("Zada");
  int completions = 0;
  tweens.move(character, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { ++completions; });
  tweens.scale_to(character, Vec3(0.5f, 1.5f, 0.5f), 0.1f).on_complete([&] { ++completions; });
  const TweenHandle kept = tweens.move(other, Vec3(1.0f, 0.0f, 0.0f), 0.5f);
  // The shorter tween needs 6 frames, so after 2 both are still running and the kill has to finish
  // both.
  host.run_frames(2);
  tweens.kill_all(character, true);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(character.position(), Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(character.local_scale(), Vec3(0.5f, 1.5f, 0.5f));
  EXPECT_FALSE(tweens.is_tweening(character));
  // The other object's tween was started the same way and must not be touched.
  EXPECT_TRUE(tweens.alive(kept));
}

// The real-time tween takes its 30 frames while game time is stopped. The game-time tween gains
// nothing from them and needs 30 full frames once the scale is back at 1, so it is unfinished
// after 29 and done after one more.
TEST_F(TweenTest, GameTimeTweenStandsStillAtTimeScaleZeroWhileARealTimeOneRunsOn) {
  GameObject& board = world.create("board");
  GameObject& panel = world.create("panel");
  int game_done = 0;
  int real_done = 0;
  tweens.move(board, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { ++game_done; });
  tweens.move(panel, Vec3(0.0f, 800.0f, 0.0f), 0.5f).real_time().on_complete([&] { ++real_done; });
  world.clock().set_time_scale(0.0f);
  host.run_frames(30);
  EXPECT_EQ(real_done, 1);
  EXPECT_EQ(panel.position().y, 800.0f);
  EXPECT_EQ(game_done, 0);
  EXPECT_EQ(board.position().x, 0.0f);
  world.clock().set_time_scale(1.0f);
  host.run_frames(29);
  EXPECT_EQ(game_done, 0);
  host.run_frames(1);
  EXPECT_EQ(game_done, 1);
}

TEST_F(TweenTest, TweensOfADestroyedObjectDieWithoutCompleting) {
  std::vector<std::string> journal;
  GameObject& star = world.create("Star");
  star.add_component<Receiver>(journal);
  int completions = 0;
  int applied = 0;
  // The function and the message are both attached, so the test sees that neither fires for an
  // object that is gone.
  tweens.move(star, Vec3(0.0f, 1.0f, 0.0f), 0.5f).on_complete([&] { ++completions; }).on_complete_send("FinishMoving");
  tweens.value(star, 0.0f, 1.0f, 0.5f, [&](float) { ++applied; });
  tweens.scale_to(star, Vec3(2.0f), 0.5f).delay(0.25).on_complete([&] {
    ++completions;
  });  // begins once the star is gone
  // Ten frames are too few for the 30-frame tweens to end or for the delay of 15 frames to run
  // out, so at the destruction two tweens are running and one is waiting.
  host.run_frames(10);
  const int applied_before = applied;
  world.destroy(star);
  host.run_frames(40);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(applied, applied_before + 1);  // it still ran in the frame its object was going away
  EXPECT_EQ(tweens.active_count(), 0u);
  // An unanswered completion message is logged as an error, so a clean log shows that none was
  // sent.
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
}

TEST_F(TweenTest, LoopsRestartOrYoyoForTheirCountOfCycles) {
  struct Case {
    const char* name;
    LoopType type;
    int count;
    Ease ease;
    int frames;
    float value;
    int completions;
  };
  // 0.5 s cycles from 0 to 1, that is 30 frames each.
  const Case cases[] = {
      {"restart mid", LoopType::Restart, 2, Ease::Linear, 15, 0.5f, 0},
      {"restart at cycle end", LoopType::Restart, 2, Ease::Linear, 30, 0.0f, 0},
      {"restart second cycle", LoopType::Restart, 2, Ease::Linear, 45, 0.5f, 0},
      {"restart done", LoopType::Restart, 2, Ease::Linear, 90, 1.0f, 1},
      {"yoyo at turn", LoopType::Yoyo, 2, Ease::Linear, 30, 1.0f, 0},
      {"yoyo back leg", LoopType::Yoyo, 2, Ease::Linear, 45, 0.5f, 0},
      {"yoyo back leg eases in reverse", LoopType::Yoyo, 2, Ease::OutQuad, 40, 0.8888889f, 0},
      {"yoyo two legs end at start", LoopType::Yoyo, 2, Ease::Linear, 90, 0.0f, 1},
      {"yoyo three legs end at target", LoopType::Yoyo, 3, Ease::Linear, 120, 1.0f, 1},
      {"endless yoyo", LoopType::Yoyo, -1, Ease::Linear, 615, 0.5f, 0},
  };
  // On a yoyo's way back the curve is run backwards, not begun afresh. OutQuad at frame 40 is 10
  // of 30 frames into the second leg, so it is read at 2/3, giving 1 - 1/9 = 0.8889. The endless
  // row runs 20 whole legs in 600 frames, an even number, so the last 15 frames go forward to 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& owner = world.create(c.name);
    float value = -1.0f;
    int completions = 0;
    const TweenHandle h = tweens.value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                              .ease(c.ease)
                              .loops(c.count, c.type)
                              .on_complete([&] { ++completions; });
    host.run_frames(c.frames);
    EXPECT_NEAR(value, c.value, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    // Only a tween that has completed is gone; one in mid-cycle or without an end stays alive
    // until the kill below.
    EXPECT_EQ(tweens.alive(h), c.completions == 0);
    tweens.kill_all(owner);
  }
}

// The delay and the cycle take 15 frames each, so one round is 30 frames.
TEST_F(TweenTest, DelayComesBeforeEveryCycleAndHoldsTheStartValue) {
  GameObject& hand = world.create("Hand");
  float value = -1.0f;
  tweens.value(hand, 0.0f, 1.0f, 0.25f, [&](float v) { value = v; })
      .ease(Ease::Linear)
      .delay(0.25)
      .loops(-1, LoopType::Restart);
  // Each row gives the frames to run further, not a frame number. The checks fall at frames 14,
  // 15, 22, 30, 37, 45 and 52, and the last one shows the second cycle running like the first.
  const std::pair<int, float> expected[] = {
      {14, -1.0f},        // first delay: nothing applied yet
      {1, 0.0f},          // the delay is over: it begins at its start value
      {7, 7.0f / 15.0f},  // running
      {8, 0.0f},          // cycle over: back to the start
      {7, 0.0f},          // and held through the next delay
      {8, 0.0f},          // the delay is over again
      {7, 7.0f / 15.0f},
  };
  for (const auto& [frames, v] : expected) {
    host.run_frames(frames);
    EXPECT_NEAR(value, v, 1e-5f) << "at frame " << frame();
  }
}

TEST_F(TweenTest, SpeedBasedTweensTakeDistanceOverSpeed) {
  struct Case {
    const char* name;
    std::function<TweenHandle(GameObject&)> start;
    int frames;  // frames until it completes
  };
  // The third argument is read as a speed. The move from 0 to (3, 4, 0) is 5 units long, and 5 /
  // 10 = 0.5 s, or 30 frames; 0.1 at 1 per second takes 6. Turns are measured in degrees: 90 / 180
  // = 0.5 s. With no distance to cover, the tween still completes, in its first frame.
  const Case cases[] = {
      {"move 5 units at 10 per second", [this](GameObject& o) { return tweens.move(o, Vec3(3.0f, 4.0f, 0.0f), 10.0f); },
       30},
      {"button down 0.1 at 1 per second", [this](GameObject& o) { return tweens.move_y(o, -0.1f, 1.0f); }, 6},
      {"turn 90 degrees at 180 per second",
       [this](GameObject& o) { return tweens.rotate_to(o, yaw_rotation(90.0f), 180.0f); }, 30},
      {"already there", [this](GameObject& o) { return tweens.move(o, Vec3(0.0f), 1.0f); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = world.create(c.name);
    int completions = 0;
    c.start(o).speed_based().on_complete([&] { ++completions; });
    // Stops one frame short, so a tween that ends too early fails as well as one that ends too
    // late. For the last row this runs no frame at all.
    host.run_frames(c.frames - 1);
    EXPECT_EQ(completions, 0);
    host.run_frames(1);
    EXPECT_EQ(completions, 1);
  }
}

// The completion's message reaches what publishes it; sent to an object where nothing answers it,
// it is a fault of the sender, told in one error line.
TEST_F(TweenTest, CompletionMessageReachesTheComponentsThatPublishIt) {
  std::vector<std::string> journal;
  GameObject& character = world.create("Zada");
  character.add_component<Receiver>(journal);
  GameObject& silent = world.create("tile");
  tweens.move(character, Vec3(1.0f, 0.0f, 0.0f), 0.5f)
      .on_complete([&] { journal.push_back("function"); })
      .on_complete_send("FinishMoving");
  tweens.move(silent, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete_send("FinishMoving");
  host.run_frames(30);
  // The function comes before the message, and both come after the last step: x is already 1,
  // printed by to_string with six decimals.
  EXPECT_EQ(journal, (std::vector<std::string>{"function", "FinishMoving x=1.000000"}));
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "message \"FinishMoving\" to \"tile\": nothing there answers it"));
}

// A completion may change the set of tweens while the service is going through it. Here it starts
// a new tween on its own object and kills one that was started earlier and is still running.
TEST_F(TweenTest, CompletionMayStartAndKillTweensSafely) {
  GameObject& character = world.create("Zada");
  GameObject& other = world.create("Revu");
  int other_completions = 0;
  const TweenHandle later = tweens.move(other, Vec3(5.0f, 0.0f, 0.0f), 2.0f).on_complete([&] { ++other_completions; });
  std::uint64_t second_done = 0;
  tweens.move(character, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete([&] {
    // A conveyor chains the next step from the end of this one.
    tweens.move(character, Vec3(2.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { second_done = frame(); });
    tweens.kill(later);
  });
  // The first step completes in frame 30 and starts the second from there, which therefore ends in
  // frame 60 and not in 59.
  host.run_frames(30);
  EXPECT_EQ(character.position().x, 1.0f);  // the new step has not advanced in this frame
  host.run_frames(29);
  EXPECT_EQ(second_done, 0u);
  host.run_frames(1);
  EXPECT_EQ(second_done, 60u);
  EXPECT_EQ(character.position().x, 2.0f);
  EXPECT_EQ(other_completions, 0);
  EXPECT_FALSE(tweens.alive(later));
}

// In frame 30 the move completes and kills the object's tweens with completion. This finishes the
// scale, and its completion starts the fall while kill_all is still at work. The fall must
// survive: kill_all ends the tweens that were there when it was called, not those its completions
// add.
TEST_F(TweenTest, KillAllWithCompletionInsideACompletionLeavesNewTweensRunning) {
  GameObject& character = world.create("Zada");
  int slow_completions = 0;
  TweenHandle fresh;
  tweens.scale_to(character, Vec3(2.0f), 1.0f).on_complete([&] {
    ++slow_completions;
    fresh = tweens.move(character, Vec3(0.0f, -10.0f, 0.0f), 0.5f);
  });
  tweens.move(character, Vec3(1.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { tweens.kill_all(character, true); });
  host.run_frames(30);
  EXPECT_EQ(slow_completions, 1);
  EXPECT_EQ(character.local_scale(), Vec3(2.0f));
  EXPECT_TRUE(tweens.alive(fresh));
  // The fall began in frame 30 and lasts 30 frames, so it ends in frame 60 at y = -10. The scale's
  // own end would also fall in that frame, and it must not complete a second time.
  host.run_frames(30);
  EXPECT_EQ(character.position().y, -10.0f);
  EXPECT_EQ(slow_completions, 1);
}

TEST_F(TweenTest, EndlessTurnPausesAndResumes) {
  GameObject& icon = world.create("LoadingIcon");
  const TweenHandle spin =
      tweens.rotate_by(icon, Vec3(0.0f, 0.0f, 360.0f), 1.0f).ease(Ease::Linear).loops(-1, LoopType::Restart).paused();
  host.run_frames(30);
  EXPECT_TRUE(approx_equal(icon.local_rotation() * Vec3(1, 0, 0), Vec3(1, 0, 0)));
  tweens.resume(spin);
  host.run_frames(15);  // a quarter turn
  EXPECT_TRUE(approx_equal(icon.local_rotation() * Vec3(1, 0, 0), Vec3(0, 1, 0)));
  // These 60 frames cross the end of a cycle. The restart must join up without a jump, because a
  // turn of 360 degrees ends where it began.
  host.run_frames(60);  // one more whole turn
  EXPECT_TRUE(approx_equal(icon.local_rotation() * Vec3(1, 0, 0), Vec3(0, 1, 0)));
  tweens.pause(spin);
  host.run_frames(20);
  EXPECT_TRUE(approx_equal(icon.local_rotation() * Vec3(1, 0, 0), Vec3(0, 1, 0)));
  EXPECT_TRUE(tweens.alive(spin));
}

// The target is a world rotation, although the pivot hangs under a parent turned by 45 degrees. It
// starts at a world yaw of 45 + 30 = 75, passes 37.5 at half time and ends at 0, for which its
// local yaw must be -45 to cancel the parent's.
TEST_F(TweenTest, RotateToReachesTheWorldRotationUnderARotatedParent) {
  GameObject& board = world.create("board");
  board.set_local_yaw(45.0f);
  GameObject& pivot = world.create("pivot", &board);
  pivot.set_local_yaw(30.0f);
  tweens.rotate_to(pivot, Quat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f).ease(Ease::Linear);
  host.run_frames(30);
  EXPECT_NEAR(pivot.yaw(), 37.5f, 1e-3f);
  host.run_frames(30);
  EXPECT_NEAR(pivot.yaw(), 0.0f, 1e-3f);
  EXPECT_NEAR(pivot.local_yaw(), -45.0f, 1e-3f);
}

TEST_F(TweenTest, ScaleFromJumpsAtOnceAndBouncesBack) {
  GameObject& tile = world.create("EndPoint");
  tile.set_local_scale(Vec3(1.0f, 0.5f, 1.0f));
  tweens.scale_from(tile, Vec3(1.0f, 3.0f, 1.0f), 0.5f).ease(Ease::InOutBounce);
  EXPECT_EQ(tile.local_scale(), Vec3(1.0f, 3.0f, 1.0f));
  host.run_frames(15);
  EXPECT_NEAR(tile.local_scale().y, 1.75f, 1e-4f);  // halfway on the in-out bounce
  host.run_frames(15);
  EXPECT_EQ(tile.local_scale(), Vec3(1.0f, 0.5f, 1.0f));
}

TEST_F(TweenTest, OneCoordinateTweensLeaveTheOtherCoordinatesAlone) {
  GameObject& character = world.create("Zada");
  character.set_position(Vec3(1.0f, 0.6f, 2.0f));
  // Two tweens run on one object's position at the same time, one for each coordinate, with
  // different lengths.
  tweens.move_y(character, 1.1f, 0.5f);
  tweens.move_x(character, 2.0f, 0.25f);
  host.run_frames(10);
  character.set_position(character.position() + Vec3(0.0f, 0.0f, 1.0f));  // something else moves it
  host.run_frames(20);
  // If a tween wrote the whole position it had stored at its start, z would fall back to 2; the
  // outside move to 3 has to last.
  EXPECT_TRUE(approx_equal(character.position(), Vec3(2.0f, 1.1f, 3.0f), 1e-6f));
}

TEST_F(TweenTest, FadeDrivesTheFadeTargetAndNeedsOne) {
  GameObject& panel = world.create("panel");
  auto& group = panel.add_component<Group>();
  tweens.fade(panel, 0.0f, 0.5f).ease(Ease::Linear);
  host.run_frames(15);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
  host.run_frames(15);
  EXPECT_EQ(group.alpha, 0.0f);

  // Nothing on this object can take a fade value, so no tween is made: the handle is invalid, the
  // call chained to it has no effect, and the log names the object.
  GameObject& bare = world.create("bare");
  const TweenHandle h = tweens.fade(bare, 0.0f, 0.5f).ease(Ease::Linear);
  EXPECT_FALSE(h.valid());
  EXPECT_EQ(tweens.active_count(), 0u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"bare\""));
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  GameObject& a = world.create("a");
  // A duration of zero gives a tween that is over almost at once, so that its slot is free for the
  // next one.
  const TweenHandle old = tweens.move(a, Vec3(1.0f, 0.0f, 0.0f), 0.0f);
  host.run_frames(2);  // done, and its slot freed
  int completions = 0;
  const TweenHandle fresh = tweens.move(a, Vec3(2.0f, 0.0f, 0.0f), 0.5f).on_complete([&] { ++completions; });
  // The rest only means something if the slot really was reused, so the test stops here when it
  // was not.
  ASSERT_EQ(fresh.index(), old.index());
  // The old handle now has the index of a living tween. Pausing it, giving it a completion or
  // killing it must leave the new tween alone, which then ends on time after 30 frames.
  old.paused().on_complete([] { FAIL() << "stale handle reached a new tween"; });
  tweens.kill(old);
  host.run_frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a.position().x, 2.0f);
}

// A duration or speed that cannot be used must not leave a tween hanging, since game steps wait
// for completions. The tween goes to its target, completes in one frame and logs an error with the
// bad value and the object's name.
TEST_F(TweenTest, BadDurationsAreLoggedAndEndTheTweenInItsFirstFrame) {
  struct Case {
    const char* name;
    float duration;
    bool speed_based;
    const char* log_text;
  };
  const Case cases[] = {
      {"negative duration", -1.0f, false, "duration -1"},
      {"zero speed", 0.0f, true, "speed 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the lines of the case before, so that each case is judged by its own errors.
    captured.clear();
    GameObject& o = world.create(c.name);
    int completions = 0;
    tweens.move(o, Vec3(1.0f, 0.0f, 0.0f), c.duration).speed_based(c.speed_based).on_complete([&] { ++completions; });
    host.run_frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o.position().x, 1.0f);
    EXPECT_TRUE(captured.contains(LogLevel::Error, c.log_text));
    EXPECT_TRUE(captured.contains(LogLevel::Error, c.name));
  }
}

}  // namespace
