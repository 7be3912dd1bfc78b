// The loading symbol's spin, the decorative bird, the pointer switch and the credits pages.
#include "game/startup/AnimatedBird.h"
#include "game/startup/CreditsManager.h"
#include "game/startup/HideCursor.h"
#include "game/startup/LoadingIcon.h"
#include "platform/animation/Animator.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/keyboard/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each test builds its objects in the engine's world, then steps the headless host a set number of
// frames and reads the result. Sixty frames make one second, so frame counts stand for exact
// times. The members are built in order: the log capture comes before the engine, and the host
// needs the engine's world to exist.
class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    // The world is emptied while stderr is still off, so whatever its objects log as they go stays
    // out of the test output.
    engine.world().clear();
    platform::log::set_stderr(true);
  }

  platform::LogCapture captured;
  platform::Engine engine;
  platform::HeadlessHost host{engine.world()};
};

// Angle of the object's turned x axis in the xy plane, from -180 to 180 degrees. A quarter turn
// about z takes (1, 0, 0) to (0, 1, 0), and atan2(1, 0) gives 90. Callers take the absolute value
// when the direction of the turn does not matter.
float roll_degrees(const platform::GameObject& o) {
  const platform::Vec3 right = o.local_rotation() * platform::Vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(right.y, right.x));
}

TEST_F(PresentationTest, LoadingIconTurnsOnlyWhileItsObjectIsShownAndAlsoWhileThePauseHoldsTime) {
  platform::GameObject& icon = engine.world().create("Loading");
  icon.set_active(false);
  auto& spin = icon.add_component<game::LoadingIcon>();
  host.run_frames(30);
  EXPECT_FALSE(spin.IsTurning());
  EXPECT_NEAR(roll_degrees(icon), 0.0f, 1e-3f) << "hidden: no turn";

  // With the time scale at zero game time stands still, so any turn from here on must run on real
  // time.
  engine.world().clock().set_time_scale(0.0f);
  icon.set_active(true);
  host.run_frames(1);  // the turn is made when the icon first starts
  EXPECT_TRUE(spin.IsTurning());
  // 15 frames are 0.25 s, a quarter of the one-second turn. One frame is worth 6 degrees, so the
  // 0.5 tolerance also catches a turn that is a single frame early or late.
  host.run_frames(15);
  EXPECT_NEAR(std::abs(roll_degrees(icon)), 90.0f, 0.5f) << "a quarter turn in a quarter second";
  host.run_frames(60);
  EXPECT_NEAR(std::abs(roll_degrees(icon)), 90.0f, 0.5f) << "a whole turn later it is where it was";

  icon.set_active(false);
  // Ten frames would add 60 degrees if the turn ran on while hidden. The angle is read straight
  // after the object is shown again, before another frame can move it.
  host.run_frames(10);
  icon.set_active(true);
  EXPECT_NEAR(std::abs(roll_degrees(icon)), 90.0f, 0.5f) << "paused while hidden";
}

TEST_F(PresentationTest, BirdTurnsAboutTheFirstAxisSetAtASpeedFromItsRangeAndBobs) {
  platform::GameObject& bird = engine.world().create("Bird");
  bird.set_position({3.0f, 0.0f, 4.0f});
  // The animator sits on a child, so the bird has to find it below its own object. It starts in
  // "Idle", which makes the later "Take 001" proof that the bird drove it.
  platform::GameObject& body = engine.world().create("Body", &bird);
  auto& animator = body.add_component<platform::Animator>();
  animator.add_state("Idle");
  animator.add_state("Take 001");
  animator.set_initial_state("Idle");
  animator.add_transition("", "Take 001", "Take 001");
  auto& b = bird.add_component<game::AnimatedBird>();
  b.zRotation = true;
  b.yRotation = true;  // y comes before z
  // Equal ends leave one possible speed, 90 degrees a second, so the angle after 60 frames is
  // known.
  b.speedRange = {90.0f, 90.0f};
  b.move = true;
  host.run_frames(60);
  EXPECT_FLOAT_EQ(b.speed, 90.0f);
  EXPECT_EQ(animator.state(), "Take 001");
  EXPECT_FLOAT_EQ(animator.speed(), 0.5f);
  // A turn about z would leave the forward axis at (0, 0, 1) with x at 0. An x near 1 or -1
  // therefore shows that y was chosen, and a y part of 0 shows that z was not turned as well.
  const platform::Vec3 forward = bird.rotation() * platform::Vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(std::abs(forward.x), 1.0f, 0.02f) << "turned about y by about 90 degrees in a second";
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  const double t = engine.world().clock().game_time();
  // The height follows the sine of game time times 9. It is worked out from the clock's own time,
  // so the check doesn't depend on the exact sum of 60 frame steps.
  EXPECT_NEAR(bird.position().y, std::sin(t * 9.0), 1e-4);
  EXPECT_FLOAT_EQ(bird.position().x, 3.0f);
  EXPECT_FLOAT_EQ(bird.position().z, 4.0f);

  platform::GameObject& other = engine.world().create("Other");
  auto& drawn = other.add_component<game::AnimatedBird>();
  // A real range this time: the drawn speed may be either end or anything between. This bird has
  // no animator below it and no axis set, and must still start.
  drawn.speedRange = {10.0f, 20.0f};
  host.run_frames(1);
  EXPECT_GE(drawn.speed, 10.0f);
  EXPECT_LE(drawn.speed, 20.0f);
}

TEST_F(PresentationTest, PointerPictureFollowsKAndLAndLWinsWhenBothAreHeld) {
  platform::Keyboard keys{engine.world()};
  platform::GameObject& o = engine.world().create("Cursor");
  auto& cursor = o.add_component<game::HideCursor>();
  cursor.cursorTexture = "Pointer";
  cursor.hotSpot = {4.0f, 2.0f};
  host.run_frames(1);
  EXPECT_TRUE(o.outlives_scene());
  EXPECT_TRUE(engine.render().pointer().is_system());

  // Pressed in lower case here and released in upper case below: both name the same key.
  keys.press('k');
  host.run_frames(1);
  EXPECT_EQ(engine.render().pointer().picture, "Pointer");
  EXPECT_EQ(engine.render().pointer().hot_spot, platform::Vec2(4.0f, 2.0f));
  keys.release('K');
  host.run_frames(1);
  EXPECT_EQ(engine.render().pointer().picture, "Pointer") << "the picture stays after K is let go";

  // Both keys go down before the same frame, so the system pointer can come back only if L has the
  // last word over K.
  keys.press('K');
  keys.press('L');
  host.run_frames(1);
  EXPECT_TRUE(engine.render().pointer().is_system());

  keys.press('?');
  EXPECT_TRUE(captured.contains("not a letter"));
}

TEST_F(PresentationTest, CreditsButtonsOpenTheirSettingsAddressesHideWithoutOneAndRefuseWhatIsNotAWebPage) {
  platform::Settings settings{engine.world()};
  ASSERT_TRUE(settings.load_text(R"({"credits": {"web": "https://example.org/", "policy": "file:///etc/passwd",
                                     "twitter": "https://example.org/t"}})",
                                 "settings.json"));
  std::vector<std::string> opened;
  // The launcher records addresses in place of opening them. It holds `opened` by reference, so
  // nothing may open a page after this test's locals are gone.
  engine.device().set_url_launcher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  platform::GameObject& panel = engine.world().create("Credits");
  auto& credits = panel.add_component<game::CreditsManager>();
  std::vector<platform::Button*> buttons;
  // The five stand at -340, -170, 0, 170 and 340, centred on 0.
  float x = -340.0f;  // a row of five, 170 apart
  for (const char* name : {"Web", "Policy", "Facebook", "Instagram", "Twitter"}) {
    platform::GameObject& o = engine.world().create(name, &panel);
    o.add_component<platform::RectTransform>().set_anchored_position({x, -200.0f});
    buttons.push_back(&o.add_component<platform::Button>());
    x += 170.0f;
  }
  credits.web = buttons[0]->ref_as(buttons[0]);
  credits.policy = buttons[1]->ref_as(buttons[1]);
  credits.facebook = buttons[2]->ref_as(buttons[2]);
  credits.instagram = buttons[3]->ref_as(buttons[3]);
  credits.twitter = buttons[4]->ref_as(buttons[4]);
  // Hiding and closing up happen in this first frame, so the button references and the settings
  // must be in place before it.
  host.run_frames(1);

  // In the order the buttons were made. Policy stays visible although its address will be refused:
  // a button is hidden for having no address, and the address itself is judged on the click.
  const std::vector<bool> shown = {true, true, false, false, true};  // Facebook and Instagram have no address
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->object().active_self(), shown[i]) << buttons[i]->object().name();
  // The three left close up round the row's middle, 170 apart.
  const auto at = [&](std::size_t i) {
    return buttons[i]->object().get_component<platform::RectTransform>()->anchored_position();
  };
  // Three buttons 170 apart round 0 stand at -170, 0 and 170. Twitter moves in from 340 to take
  // the third place, and the height is left as it was.
  EXPECT_EQ(at(0), platform::Vec2(-170.0f, -200.0f));
  EXPECT_EQ(at(1), platform::Vec2(0.0f, -200.0f));
  EXPECT_EQ(at(4), platform::Vec2(170.0f, -200.0f));
  // Hidden buttons are clicked too. Of the five clicks two reach the launcher: Facebook and
  // Instagram have no address, and Policy's file address is stopped before it.
  for (platform::Button* b : buttons) b->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/", "https://example.org/t"}));
  EXPECT_TRUE(captured.contains(platform::LogLevel::Error, "refused to open")) << "the device refuses a file address";
  EXPECT_FALSE(credits.OpenPage("credits/facebook"));
  EXPECT_TRUE(captured.contains("credits/facebook")) << "an address that is not set is named";
}

// No settings object exists here and four of the five button references stay unset. The manager
// must start all the same and treat the missing settings as no address.
TEST_F(PresentationTest, WithoutSettingsEveryCreditsButtonIsHidden) {
  platform::GameObject& panel = engine.world().create("Credits");
  auto& credits = panel.add_component<game::CreditsManager>();
  auto& web = engine.world().create("Web", &panel).add_component<platform::Button>();
  credits.web = web.ref_as(&web);
  host.run_frames(1);
  EXPECT_FALSE(web.object().active_self());
}

}  // namespace
