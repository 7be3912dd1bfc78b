// Panel slides: real time while paused, overshoot paths from every side, speed factor, automatic
// slides, fades, slides replaced or cut short, and off-screen positions for other screens.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/UiTweens.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Each test builds its own panels through panel(), which takes the slide settings. The panel is
// anchored at the centre with home at (0, 0), so its local position is its distance from home.
class SlideTest : public UiFixture {
 protected:
  // A 400×200 panel in the middle of the 1920×1080 canvas: x 760..1160, y 440..640, home (0, 0).
  PanelSlide& panel(SlideSide side, float duration = 1.0f, float overshoot = 0.0f) {
    // The canvas is made on the first call and shared by later ones, so a test can build several
    // panels under one root or set the root itself.
    if (!root) root = &canvas("Canvas").object();
    GameObject& p = picture("Panel", *root, kCenter, {0.0f, 0.0f}, {400.0f, 200.0f});
    PanelSlide& slide = p.add_component<PanelSlide>();
    slide.side = side;
    slide.duration = duration;
    slide.overshoot = overshoot;
    return slide;
  }
  static Vec2 at(const PanelSlide& slide) {
    const Vec3& p = slide.object().local_position();
    return {p.x, p.y};
  }
  GameObject* root = nullptr;
};

// The tolerance absorbs rounding from adding up frame times; the label tells apart calls that
// share these lines.
void expect_at(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(SlideTest, SlideInRunsInRealTimeWhileTheGameIsPaused) {
  // With automatic slides on, the first frame would start a slide of its own and disturb the one
  // under test.
  ui.set_auto_animate(false);
  PanelSlide& slide = panel(SlideSide::Left, 0.5f);
  world.clock().set_time_scale(0.0f);
  bool done = false;
  // Starting the slide moves the panel off screen at once, before any frame runs. The left
  // position is half the canvas plus half the panel, 960 + 200 = 1160, to the left.
  slide.slide_in([&] { done = true; });
  expect_at(at(slide), {-1160.0f, 0.0f}, "starts just off the left edge");
  // Frames last 1/60 s, so 0.5 s is 30 of them. One frame short the panel must still be moving,
  // and the next one lands it home and calls back.
  host.run_frames(29);
  EXPECT_TRUE(slide.is_sliding());
  EXPECT_FALSE(done);
  EXPECT_LT(at(slide).x, 0.0f);
  host.run_frames(1);
  expect_at(at(slide), {0.0f, 0.0f}, "home after 0.5 s of real time");
  EXPECT_TRUE(done);
  EXPECT_FALSE(slide.is_sliding());
  EXPECT_EQ(world.clock().game_time(), 0.0) << "no game time has passed";
}

// A 1 s slide with overshoot has two legs, split 0.8 and 0.2, or 48 and 12 frames; sliding out
// runs the short leg first. Vertical distances are 540 + 100 = 640, since the panel is 200 tall.
TEST_F(SlideTest, OvershootPathFromEverySide) {
  ui.set_auto_animate(false);
  struct Case {
    SlideSide side;
    Vec2 off;   // just outside that side of the screen
    Vec2 past;  // 30 units past home, in the direction of travel in
  };
  const Case cases[] = {
      {SlideSide::Left, {-1160.0f, 0.0f}, {30.0f, 0.0f}},
      {SlideSide::Right, {1160.0f, 0.0f}, {-30.0f, 0.0f}},
      {SlideSide::Top, {0.0f, 640.0f}, {0.0f, -30.0f}},
      {SlideSide::Bottom, {0.0f, -640.0f}, {0.0f, 30.0f}},
  };
  world.clock().set_time_scale(0.0f);  // every leg runs in real time
  for (const Case& c : cases) {
    PanelSlide& slide = panel(c.side, 1.0f, 30.0f);
    const std::string side = "side " + std::to_string(static_cast<int>(c.side));
    expect_at(slide.off_screen_position(), c.off, side + " off screen");

    // In: 0.8 s to the overshoot point, never beyond it, then 0.2 s back home.
    slide.slide_in();
    float furthest = 0.0f;
    for (int frame = 0; frame < 48; ++frame) {
      host.run_frames(1);
      // Projecting on the direction of travel lets one number serve all four sides. Coming from
      // the right the direction is (-1, 0), so x = -30 counts as 30. Off-screen values are
      // negative, which makes 0 a sound starting maximum.
      furthest = std::max(furthest, glm::dot(at(slide), glm::normalize(c.past)));
    }
    expect_at(at(slide), c.past, side + " overshoot point after 0.8 s");
    EXPECT_NEAR(furthest, 30.0f, 1e-3f) << side;
    host.run_frames(12);
    expect_at(at(slide), {0.0f, 0.0f}, side + " settled home after 1 s");

    // Out: a 0.2 s wind-up away from the exit, then 0.8 s off screen.
    slide.slide_out();
    host.run_frames(12);
    expect_at(at(slide), c.past, side + " wind-up point after 0.2 s");
    host.run_frames(48);
    expect_at(at(slide), c.off, side + " off screen after 1 s");
    EXPECT_TRUE(slide.object().active_self()) << "sliding out does not hide the panel";
    world.destroy(slide.object());
    // The frame lets the destruction finish before the next side builds another panel under the
    // same canvas.
    host.run_frames(1);
  }
}

// Duration is divided by the factor: 1 s / 4 = 0.25 s, or 15 frames for both legs together. Zero
// and negative factors are refused and the 4 stays in force.
TEST_F(SlideTest, GlobalSpeedFactorShortensEverySlide) {
  ui.set_auto_animate(false);
  PanelSlide& slide = panel(SlideSide::Bottom, 1.0f, 30.0f);
  ASSERT_TRUE(ui.set_slide_speed(4.0f));
  EXPECT_FALSE(ui.set_slide_speed(0.0f));
  EXPECT_FALSE(ui.set_slide_speed(-2.0f));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "slide speed factor 0 is not a positive number; kept 4"));
  bool done = false;
  slide.slide_in([&] { done = true; });
  host.run_frames(14);
  EXPECT_FALSE(done);
  host.run_frames(1);
  EXPECT_TRUE(done) << "a 1 s slide at speed 4 takes 15 frames";
  expect_at(at(slide), {0.0f, 0.0f}, "home");
}

// The switch is read when a panel starts or is shown. On showing again the slide begins inside
// set_active, so the panel is already off screen at 640 without a frame in between.
TEST_F(SlideTest, AutomaticSlidesFollowTheGlobalSwitch) {
  ui.set_auto_animate(true);
  PanelSlide& built = panel(SlideSide::Top, 0.5f);
  host.run_frames(1);  // Start: the panel built shown slides itself in
  EXPECT_TRUE(built.is_sliding());
  EXPECT_GT(at(built).y, 0.0f);
  host.run_frames(30);
  expect_at(at(built), {0.0f, 0.0f}, "built panel home");

  built.object().set_active(false);
  built.object().set_active(true);
  EXPECT_TRUE(built.is_sliding()) << "shown again: slides in again";
  expect_at(at(built), {0.0f, 640.0f}, "from off screen");
  // The second slide has to finish first, so that the panel is home when the switch goes off and
  // the last check sees it stay there.
  host.run_frames(30);

  ui.set_auto_animate(false);
  built.object().set_active(false);
  built.object().set_active(true);
  EXPECT_FALSE(built.is_sliding());
  expect_at(at(built), {0.0f, 0.0f}, "switch off: shown in place");
}

// The group starts at 1, so a linear fade to 0.2 is at 0.6 after half of its 30 frames. The icon's
// own 0.5 is never changed by it; only the drawn value is the product, 0.2 x 0.5 = 0.1.
TEST_F(SlideTest, GroupFadeRunsInRealTimeAndDimsEverythingInTheGroup) {
  ui.set_auto_animate(false);
  PanelSlide& slide = panel(SlideSide::Left, 0.5f);
  GameObject& icon = picture("Icon", slide.object(), kCenter, {}, {50.0f, 50.0f});
  icon.get_component<Image>()->set_alpha(0.5f);
  CanvasGroup& group = slide.object().add_component<CanvasGroup>();
  world.clock().set_time_scale(0.0f);

  tweens.fade(slide.object(), 0.2f, 0.5f).ease(Ease::Linear).real_time();
  host.run_frames(15);
  EXPECT_NEAR(group.alpha(), 0.6f, 1e-4f);
  host.run_frames(15);
  EXPECT_FLOAT_EQ(group.alpha(), 0.2f);
  const auto list = ui.draw_list();
  // The icon is a child of the panel and so comes last in the draw list.
  ASSERT_EQ(list.back().object, &icon);
  EXPECT_FLOAT_EQ(list.back().alpha, 0.1f) << "group opacity times the picture's own";

  // A fading slide: in from transparent, out to transparent.
  slide.fade = true;
  slide.slide_in();
  // Like the position, the opacity takes its starting value straight away, so the panel does not
  // flash at its old opacity before the first frame.
  EXPECT_EQ(group.alpha(), 0.0f);
  host.run_frames(30);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  slide.slide_out();
  host.run_frames(30);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

  // One picture on its own.
  fade_graphic(tweens, *icon.get_component<Image>(), 1.0f, 0.25f).real_time();
  host.run_frames(15);
  EXPECT_FLOAT_EQ(icon.get_component<Image>()->alpha(), 1.0f);
}

// A panel has one slide at a time. The first is cut off after 20 of 60 frames; its callback is
// dropped, and it must not go on moving the panel against the new slide.
TEST_F(SlideTest, NewSlideReplacesARunningOneAndDestroyingThePanelEndsIt) {
  ui.set_auto_animate(false);
  PanelSlide& slide = panel(SlideSide::Right, 1.0f, 30.0f);
  std::string calls;
  slide.slide_in([&] { calls += "in "; });
  host.run_frames(20);
  slide.slide_out([&] { calls += "out "; });
  host.run_frames(60);
  EXPECT_EQ(calls, "out ") << "the replaced slide never completes";
  expect_at(at(slide), {1160.0f, 0.0f}, "out, not pulled back by the old slide");

  slide.hide_when_out = true;
  slide.slide_in();
  host.run_frames(60);
  // Hiding the panel at the end must not cost the caller its callback, so both are checked.
  slide.slide_out([&] { calls += "hidden "; });
  host.run_frames(60);
  EXPECT_FALSE(slide.object().active_self()) << "hide_when_out hides it once it is out";
  EXPECT_EQ(calls, "out hidden ");

  slide.object().set_active(true);
  slide.slide_in([&] { calls += "never "; });
  host.run_frames(5);
  // After this the slide reference must not be used again. The callback of the slide cut short
  // here is never called.
  world.destroy(slide.object());
  host.run_frames(60);
  EXPECT_EQ(calls, "out hidden ");
}

// Off-screen positions are in the parent's units, so the holder's scale of 2 has to be divided
// out. At 1920x1080 the badge is 200 wide on the canvas, so leaving on the left puts its centre at
// -100. The holder's centre is at 1060, which gives a local x of (-100 - 1060) / 2 = -580.
TEST_F(SlideTest, OffScreenPositionFitsTheScreenAndParentScale) {
  ui.set_auto_animate(false);
  root = &canvas("Canvas").object();
  GameObject& holder = element("Holder", *root, kCenter, {100.0f, 50.0f}, {10.0f, 10.0f});
  holder.get_component<RectTransform>()->set_scale({2.0f, 2.0f});
  GameObject& p = picture("Badge", holder, kCenter, {20.0f, 10.0f}, {100.0f, 60.0f});
  PanelSlide& slide = p.add_component<PanelSlide>();
  struct Case {
    int width, height;
  };
  for (const Case& screen : {Case{1920, 1080}, Case{2400, 1080}, Case{1080, 1920}}) {
    ASSERT_TRUE(render.set_screen_size(screen.width, screen.height));
    for (SlideSide side : {SlideSide::Left, SlideSide::Right, SlideSide::Top, SlideSide::Bottom}) {
      slide.side = side;
      // The same slide is reused for every screen and side, so the position has to be worked out
      // anew on each call.
      slide.snap_out();
      const Rect r = *ui.screen_rect(p);
      const Vec2 s = ui.screen_size();
      const std::string what = std::to_string(screen.width) + "x" + std::to_string(screen.height) + " side " +
                               std::to_string(static_cast<int>(side));
      const float eps = 0.01f;
      // The edge that leaves last should just touch the screen's border: a gap or an overlap both
      // fail. Y points up, so the top exit compares the badge's lower edge with the screen height.
      switch (side) {
        case SlideSide::Left:
          EXPECT_NEAR(r.max.x, 0.0f, eps) << what;
          break;
        case SlideSide::Right:
          EXPECT_NEAR(r.min.x, s.x, eps) << what;
          break;
        case SlideSide::Top:
          EXPECT_NEAR(r.min.y, s.y, eps) << what;
          break;
        case SlideSide::Bottom:
          EXPECT_NEAR(r.max.y, 0.0f, eps) << what;
          break;
      }
      // Home must still be (20, 10) after the jump out, whichever side was used; otherwise errors
      // would add up from one pass to the next.
      slide.snap_in();
      expect_at(at(slide), {20.0f, 10.0f}, what + " home");
    }
  }
}

}  // namespace
