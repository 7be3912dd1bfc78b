// Hit tests and clicks: overlapping buttons, disabled and hidden ones, shields, groups, labels,
// clicks by name, the click sound, and controls rewired while they are clicked.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace platform::testing;

namespace {

class HitTestTest : public UiFixture {
 protected:
  // Two 200×100 buttons at the reference resolution; B is drawn after A and overlaps its right half.
  //   A: x 860..1060, B: x 960..1160, both y 490..590.
  void SetUp() override {
    UiFixture::SetUp();
    root = &canvas("Canvas").object();
    a = &button("A", *root, kCenter, {0.0f, 0.0f}, {200.0f, 100.0f});
    b = &button("B", *root, kCenter, {100.0f, 0.0f}, {200.0f, 100.0f});
    a->add_listener([this] { clicks += "A"; });
    b->add_listener([this] { clicks += "B"; });
  }
  std::string hit_name(Vec2 p) const {
    Button* hit = ui.hit_test(p);
    return hit ? hit->object().name() : "-";
  }

  GameObject* root = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
  std::string clicks;
  const Vec2 only_a{900.0f, 540.0f};
  const Vec2 overlap{1000.0f, 540.0f};
  const Vec2 only_b{1100.0f, 540.0f};
  const Vec2 outside{100.0f, 100.0f};
};

TEST_F(HitTestTest, TopMostButtonUnderThePointWins) {
  struct Case {
    Vec2 point;
    const char* expected;
  };
  const Case cases[] = {{only_a, "A"}, {overlap, "B"}, {only_b, "B"}, {outside, "-"}};
  for (const Case& c : cases) EXPECT_EQ(hit_name(c.point), c.expected) << c.point.x;
  // The edge between them belongs to one button only.
  EXPECT_EQ(hit_name({1060.0f, 540.0f}), "B");
  EXPECT_EQ(hit_name({859.9f, 540.0f}), "-");
  EXPECT_EQ(hit_name({860.0f, 540.0f}), "A");
}

TEST_F(HitTestTest, DisabledButtonOnTopSwallowsTheClickHiddenOneLetsItThrough) {
  b->set_interactable(false);
  EXPECT_EQ(hit_name(overlap), "-") << "a click on a greyed-out button must not reach the one behind it";
  EXPECT_EQ(hit_name(only_a), "A");
  EXPECT_FALSE(ui.click_at(overlap));
  EXPECT_EQ(clicks, "");

  b->set_interactable(true);
  b->set_enabled(false);  // the component switched off: same as not interactable
  EXPECT_EQ(hit_name(overlap), "-");

  b->set_enabled(true);
  b->object().set_active(false);  // a hidden panel or button is not there at all
  EXPECT_EQ(hit_name(overlap), "A");
  EXPECT_TRUE(ui.click_at(overlap));
  EXPECT_EQ(clicks, "A");
}

TEST_F(HitTestTest, ShieldsGroupsAndLabelsDecideWhatThePointReaches) {
  // A caption over B leaves the click to B (labels catch no hits unless asked to).
  GameObject& caption = element("Caption", b->object(), kCenter, {}, {200.0f, 100.0f});
  caption.add_component<Text>().set_text("Next");
  EXPECT_EQ(hit_name(overlap), "B");
  caption.get_component<Text>()->set_raycast_target(true);
  EXPECT_EQ(hit_name(overlap), "B") << "a label inside a button hands the click to its button";

  // A panel drawn over both shields them; switching its hits off in a group lets points through.
  GameObject& shield = picture("Shield", *root, kCenter, {}, {1920.0f, 1080.0f});
  EXPECT_EQ(hit_name(only_a), "-");
  EXPECT_EQ(ui.hit_element(only_a), &shield);
  CanvasGroup& group = shield.add_component<CanvasGroup>();
  group.blocks_raycasts = false;
  EXPECT_EQ(hit_name(only_a), "A");

  // A group that is not interactable disables every button in it.
  CanvasGroup& bar = root->add_component<CanvasGroup>();
  bar.interactable = false;
  EXPECT_EQ(hit_name(only_a), "-");
  EXPECT_FALSE(ui.click("A"));
  bar.interactable = true;

  // A canvas with a higher sort order is drawn, and hit, on top.
  Canvas& popup = canvas("Popup");
  popup.sort_order = 1;
  button("Ok", popup.object(), kCenter, {-60.0f, 0.0f}, {50.0f, 50.0f});
  EXPECT_EQ(hit_name(only_a), "Ok");
}

TEST_F(HitTestTest, ClickByNameHonoursTheEnabledState) {
  EXPECT_TRUE(ui.click("A"));
  b->set_interactable(false);
  EXPECT_FALSE(ui.click("B"));
  EXPECT_EQ(clicks, "A");
  EXPECT_TRUE(captured.contains(LogLevel::Info, "button \"B\" is not interactable"));

  EXPECT_FALSE(ui.click("NoSuchButton"));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "no active object \"NoSuchButton\" to click"));
  picture("JustAPicture", *root, kCenter, {}, {10.0f, 10.0f});
  EXPECT_FALSE(ui.click("JustAPicture"));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "object \"JustAPicture\" has no button"));
  a->object().set_active(false);
  EXPECT_FALSE(ui.click("A")) << "a hidden button cannot be clicked by name";
  EXPECT_EQ(clicks, "A");
}

TEST_F(HitTestTest, ClickSoundPlaysOnAcceptedClicksOnlyBeforeTheActions) {
  std::string heard;
  ui.set_click_sound([&](std::string_view sound, const Button& button) {
    heard += std::string(sound) + "@" + button.object().name() + " ";
    clicks += "+";
  });
  a->click_sound = "Click";
  EXPECT_TRUE(ui.click("A"));
  b->set_interactable(false);
  b->click_sound = "Click";
  EXPECT_FALSE(ui.click("B"));
  EXPECT_EQ(heard, "Click@A ");
  EXPECT_EQ(clicks, "+A") << "the sound comes first";
}

TEST_F(HitTestTest, ActionsThatRewireOrDisableTheirButtonTakeEffectNextClick) {
  b->remove_all_listeners();
  b->add_listener([this] {
    clicks += "1";
    b->remove_all_listeners();
    b->add_listener([this] { clicks += "2"; });
    b->set_interactable(false);
  });
  b->add_listener([this] { clicks += "x"; });
  EXPECT_TRUE(b->click());
  EXPECT_EQ(clicks, "1x") << "the click runs the actions it started with";
  EXPECT_FALSE(b->click());
  b->set_interactable(true);
  EXPECT_TRUE(b->click());
  EXPECT_EQ(clicks, "1x2");
  EXPECT_EQ(b->listener_count(), 1u);
}

TEST_F(HitTestTest, ButtonThatDestroysItsPanelDuringTheClickIsSafe) {
  a->add_listener([this] { world.destroy(a->object()); });
  a->add_listener([this] { clicks += "!"; });
  EXPECT_TRUE(ui.click_at(only_a));
  host.run_frames(1);
  EXPECT_EQ(clicks, "A!");
  EXPECT_EQ(hit_name(only_a), "-");
}

}  // namespace
