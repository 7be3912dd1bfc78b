// Story dialogs: the stacking presenter's Delay and Step lines, the tap lock-out, the 30 s timer,
// the stack at rest, pause and closing; the one-bubble presenter; bubbles' sides, sizes, pictures
// and texts in the interface language.
#include "../gamescene/SceneFixture.h"

#include "game/dialogs/BubblePlacement.h"
#include "game/dialogs/DialogsManager.h"
#include "game/dialogs/NewDialogManager.h"
#include "game/dialogs/StoryPresenter.h"
#include "game/startup/UIAnimation.h"
#include "platform/input/SwipeInjector.h"
#include "platform/text/Localization.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using game::Character;
using game::DialogCounter;
using game::DialogType;
using game::dlg;

// The first column holds the keys that the lines below carry as their text; the other columns hold
// what the tests expect to read on a bubble, by language.
constexpr const char* kTable =
    "Term,English,Spanish\n"
    "line.1,Hello there,Hola\n"
    "line.2,Where are we?,Donde estamos?\n"
    "line.3,Look out,Cuidado\n"
    "line.4,Onwards,Adelante\n";

// The meaning of counter hangs on kind: for a Step line it is the number of moves to wait for, for
// a Delay line the seconds to wait once the bubble before it is in place.
dlg line(Character who, DialogCounter kind, int counter, const char* text, DialogType size = DialogType::Small) {
  dlg d;
  d.character = who;
  d.dialogType = size;
  d.dialogCounter = kind;
  d.counter = counter;
  d.text = text;
  return d;
}

// Each test calls open() with its own lines, then runs host frames and changes the game state by
// hand. Times are counted in frames at 60 a second, so 120 frames are 2 s. The helpers read what a
// bubble shows from its child objects, not from the lines given to open().
class DialogsTest : public scene_test::SceneFixture {
 protected:
  // Sets up a single unlocked level with these lines and loads the text table before the scene
  // opens, since the presenter starts inside open_scene. The ASSERT here ends only this helper,
  // not the test that called it.
  void open(std::vector<dlg> lines, game::PresenterKind kind = game::PresenterKind::Stacking) {
    state().levels = scene_test::catalogue(1);
    state().levels[0].dialogs = std::move(lines);
    state().levelProps = scene_test::unlocked(1);
    state().isPaused = false;
    ASSERT_TRUE(engine.text().load_csv(kTable, "story.csv"));
    // The callback builds the dialog panel on the scene's canvas and keeps a reference to the
    // presenter, which the tests later use to see whether it still exists.
    open_scene([this, kind](platform::World& w, platform::GameObject& canvas) {
      platform::GameObject& panel = w.create("DialogsPanel", &canvas);
      panel.add_component<platform::RectTransform>().place({0.5f, 0.5f}, platform::Vec2(0.0f), {1600.0f, 900.0f});
      presenter = game::build_story_presenter(w, panel, kind).ref();
    });
  }
  // Dereferences without a check, so call it only while the presenter is alive and was opened as
  // Stacking; single() is its counterpart for OneBubble.
  game::DialogsManager& stack() { return *presenter->get_component<game::DialogsManager>(); }
  game::NewDialogManager& single() { return *presenter->get_component<game::NewDialogManager>(); }
  // A bubble carries up to three bodies, one for each size, and the active one holds the text. The
  // first active body wins; with none active the result is a phrase that no line in the table has,
  // so a comparison fails readably.
  static std::string text_of(const platform::GameObject& bubble) {
    for (const char* body : {"Chico", "Mediano", "Grande"})
      if (const platform::GameObject* b = bubble.find_descendant(body); b && b->active_self())
        return b->get_component_in_children<platform::Text>()->text();
    return "(no body shown)";
  }
  // Joins the names of all active bodies instead of stopping at the first: two sizes shown
  // together would give "ChicoMediano" and fail the comparison, and none would give an empty
  // string.
  static std::string body_of(const platform::GameObject& bubble) {
    std::string shown;
    for (const char* body : {"Chico", "Mediano", "Grande"})
      if (const platform::GameObject* b = bubble.find_descendant(body); b && b->active_self()) shown += body;
    return shown;
  }
  static std::string picture_of(const platform::GameObject& bubble) {
    return bubble.find_descendant("Icon")->get_component<platform::Image>()->picture();
  }
  static float alpha_of(const platform::GameObject& bubble) {
    return bubble.get_component<platform::CanvasGroup>()->alpha();
  }
  // Each tap uses up two frames, which the frame sums in the tests have to include.
  void tap() {
    platform::inject_tap(engine.input());
    host.run_frames(2);  // the down, then the lift
  }
  // Runs frames until the newest bubble is `text`; returns the frames run, or -1.
  int frames_until_text(const std::string& text, int limit) {
    for (int i = 1; i <= limit; ++i) {
      host.run_frames(1);
      // The newest bubble is in dialog1, which is empty until the first line comes. The check
      // follows the frame, so a text that is already showing gives 1, not 0.
      if (const platform::GameObject* b = stack().dialog1.get(); b && text_of(*b) == text) return i;
    }
    return -1;
  }
  // Frames until the newest bubble has slid into place.
  int frames_until_rest(int limit) {
    for (int i = 1; i <= limit; ++i) {
      host.run_frames(1);
      if (!presenter) return -1;
      if (!stack().dialog3 && stack().dialog1 && stack().dialog1->local_position().y >= -1.0f &&
          !world().routine_alive({}))
        return i;
    }
    return -1;
  }
  // Turns false once the object is destroyed, so the tests can ask it whether the presenter has
  // gone.
  platform::ObjRef presenter;
};

TEST_F(DialogsTest, ALevelWithoutLinesShowsNothingAndClearsAStaleDialogFlagInTheFirstFrame) {
  // Set before the scene opens, as if left over from an earlier level.
  state().isDialogOn = true;
  open({});
  // The test has run no frames of its own yet, so the flag must have been cleared within open().
  EXPECT_FALSE(state().isDialogOn);
  host.run_frames(120);
  EXPECT_TRUE(stack().ShownBubbles().empty());
  EXPECT_FALSE(state().isDialogOn);
}

TEST_F(DialogsTest, DelayLinesFollowTwoSecondsAfterTheSlideAndATapBringsTheNextAtOnce) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
        line(Character::Dare, DialogCounter::Delay, 2, "line.2"),
        line(Character::Zezad, DialogCounter::Delay, 2, "line.3")});
  const int first = frames_until_text("Hello there", 30);
  EXPECT_EQ(first, 6) << "the first frame whose clock is 0.1 s past the presenter's start";
  EXPECT_TRUE(state().isDialogOn);
  // It slides a tenth of the way each frame from 30 below: 33 frames to come within 1 unit.
  const int second = frames_until_text("Where are we?", 400);
  // The slide's first step runs in the frame the line comes: 32 more frames, then 2 s.
  EXPECT_EQ(second, 32 + 120 + 1) << "the slide, then 2 s, then the next line";
  EXPECT_TRUE(state().isDialogOn) << "a Delay wait keeps the characters waiting";
  // The second bubble came only this frame, so the tap cuts short both its slide and the 2 s wait
  // of the third line.
  tap();
  EXPECT_EQ(text_of(*stack().dialog1.get()), "Look out") << "the tap brings the Delay line at once";
  tap();
  // The index counts the lines already shown, so 3 is past the end of this list.
  EXPECT_EQ(stack().index, 3) << "nothing left to show";
}

TEST_F(DialogsTest, TapsCountHalfASecondAfterTheStartAndThenAtMostOnceASecond) {
  // Waits of 9 s are far longer than this test runs, so after the first line only a tap can raise
  // the index.
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
        line(Character::Dare, DialogCounter::Delay, 9, "line.2"),
        line(Character::Dore, DialogCounter::Delay, 9, "line.3"),
        line(Character::Dare, DialogCounter::Delay, 9, "line.4")});
  host.run_frames(10);
  ASSERT_EQ(stack().index, 1);
  tap();  // 0.2 s after the start: too early
  EXPECT_EQ(stack().index, 1);
  // Frames so far: 10, 2 for the tap, and these 20, so the next tap lands at frames 33 and 34,
  // about 0.55 s after the start.
  host.run_frames(20);
  tap();  // past 0.5 s
  EXPECT_EQ(stack().index, 2);
  host.run_frames(30);
  tap();  // half a second after the last counted tap: locked out
  EXPECT_EQ(stack().index, 2);
  // The counted tap ended at frame 34 and the refused one at 66. These 30 frames and the next tap
  // end at 98, 64 frames or about 1.07 s after the counted one. A refused tap therefore must not
  // restart the lock-out.
  host.run_frames(30);
  tap();
  EXPECT_EQ(stack().index, 3);
}

TEST_F(DialogsTest, AStepLineWaitsForItsMoveCountAndFreesTheCharactersMeanwhile) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
        line(Character::Dare, DialogCounter::Step, 3, "line.2")});
  frames_until_text("Hello there", 30);
  EXPECT_TRUE(state().isDialogOn);
  // One frame more than the 33 steps of the slide.
  host.run_frames(34);
  EXPECT_FALSE(state().isDialogOn) << "once the bubble is in place the player may move";
  tap();
  host.run_frames(60);
  EXPECT_EQ(stack().index, 1) << "a tap does not bring a Step line";
  // One move short of the count of 3, so the line must still hold back.
  state().moves = 2;
  host.run_frames(5);
  EXPECT_EQ(stack().index, 1);
  state().moves = 3;
  host.run_frames(2);
  EXPECT_EQ(text_of(*stack().dialog1.get()), "Where are we?");
  EXPECT_TRUE(state().isDialogOn);
}

TEST_F(DialogsTest, ALineLeftAloneForThirtySecondsGoesWithTheBubblesAboveIt) {
  // The third line waits for move 9, which is never reached here, so no new bubble disturbs the
  // timer.
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
        line(Character::Dare, DialogCounter::Delay, 1, "line.2"),
        line(Character::Dore, DialogCounter::Step, 9, "line.3")});
  frames_until_text("Where are we?", 400);
  ASSERT_EQ(stack().ShownBubbles().size(), 2u);
  host.run_frames(29 * 60);
  // The first bubble came about 93 frames before the second (32 of slide, 60 of delay, 1 more), so
  // it is now some 1833 frames old, past 30 s, and still shown. The time counts from the newest
  // line and not for each bubble by itself.
  EXPECT_EQ(stack().ShownBubbles().size(), 2u);
  // Brings the total to 1802 frames since the newest line, just over the 1800 that make 30 s.
  host.run_frames(62);
  EXPECT_TRUE(stack().ShownBubbles().empty());
  EXPECT_FALSE(state().isDialogOn);
}

TEST_F(DialogsTest, AtRestTwoBubblesShowAndAThirdPushesTheOldestUpAndAway) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
        line(Character::Dare, DialogCounter::Delay, 1, "line.2"),
        line(Character::Zezad, DialogCounter::Delay, 1, "line.3"),
        line(Character::Dore, DialogCounter::Step, 9, "line.4")});
  frames_until_text("Where are we?", 400);
  // Longer than the 33-frame slide, yet short of the 93 frames after which the third line is due,
  // so the stack is measured at rest.
  host.run_frames(40);
  const float margin = static_cast<float>(stack().margin);
  ASSERT_EQ(stack().ShownBubbles().size(), 2u);
  EXPECT_NEAR(stack().dialog1->local_position().y, 0.0f, 1.0f);
  // It goes a tenth of its way each frame for as long as the newest one slides (33 frames).
  EXPECT_NEAR(stack().dialog2->local_position().y, margin, margin * 0.04f);
  EXPECT_NEAR(alpha_of(*stack().dialog2.get()), 0.75f, 0.02f);
  EXPECT_NEAR(alpha_of(*stack().dialog1.get()), 1.0f, 1e-6f);

  frames_until_text("Look out", 120);
  // A new line moves each bubble one place on, from dialog1 to dialog2 to dialog3. This reference
  // follows the object itself, so its end can still be seen after the slide.
  platform::ObjRef oldest = stack().dialog3;
  ASSERT_TRUE(oldest);
  // Stops partway through the 33-frame slide, while the oldest bubble still exists; the next 20
  // frames go past its end.
  host.run_frames(20);
  EXPECT_GT(oldest->local_position().y, margin + 1.0f) << "on its way to twice the margin";
  EXPECT_LT(alpha_of(*oldest.get()), 0.75f * 0.5f) << "fading out";
  host.run_frames(20);
  EXPECT_FALSE(oldest) << "destroyed once the slide ended";
  EXPECT_EQ(stack().ShownBubbles().size(), 2u);
}

// Found by the input monkey: a line due in the frame a pause hid the panel started its slide on
// a hidden presenter (an error line) and held the characters with a bubble nobody saw.
TEST_F(DialogsTest, ALineDueWhileThePanelIsHiddenWaitsForIt) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1")});
  // Hides the panel before the first line is due at 0.1 s; the 60 frames that follow go well
  // beyond that moment.
  presenter->parent()->set_active(false);
  host.run_frames(60);
  EXPECT_FALSE(state().isDialogOn) << "no line shows on a hidden panel";
  // A slide started on a hidden presenter would log an error, so the count guards against that as
  // well as against a bubble.
  EXPECT_EQ(captured.count(platform::LogLevel::Error), 0u);
  presenter->parent()->set_active(true);
  EXPECT_GT(frames_until_text("Hello there", 60), 0) << "the line comes once the panel is back";
  EXPECT_TRUE(state().isDialogOn);
}

TEST_F(DialogsTest, BubblesHideWhilePausedAndComeBack) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
        line(Character::Dare, DialogCounter::Delay, 1, "line.2")});
  frames_until_text("Where are we?", 400);
  state().isPaused = true;
  host.run_frames(1);
  // ShownBubbles leaves out hidden bubbles. They are not destroyed, since both are back one frame
  // after the pause ends.
  EXPECT_TRUE(stack().ShownBubbles().empty());
  state().isPaused = false;
  host.run_frames(1);
  EXPECT_EQ(stack().ShownBubbles().size(), 2u);
}

TEST_F(DialogsTest, SwitchingDialogsOffWinningOrLosingRemovesEveryBubbleAndFreesTheCharacters) {
  struct Case {
    const char* what;
    // A pointer to a bool member of the game state lets one loop body set a different flag in each
    // case.
    bool game::GameAA::*flag;
    bool value;
  };
  const Case cases[] = {{"dialogs off", &game::GameAA::dialogsOnOff, false},
                        {"won", &game::GameAA::theyMet, true},
                        {"lost", &game::GameAA::isGameOver, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({line(Character::Dore, DialogCounter::Step, 0, "line.1"),
          line(Character::Dare, DialogCounter::Delay, 9, "line.2")});
    frames_until_text("Hello there", 30);
    ASSERT_TRUE(state().isDialogOn);
    state().*(c.flag) = c.value;
    host.run_frames(1);
    EXPECT_FALSE(state().isDialogOn);
    EXPECT_FALSE(presenter) << "the presenter and its bubbles are gone";
    // Switches dialogs on again, so that in the first case it is not the setting that keeps the
    // lines away. The 600 frames after it are 10 s, more than the 9 s the second line would wait.
    state().dialogsOnOff = true;
    host.run_frames(600);
    EXPECT_FALSE(state().isDialogOn) << "nothing comes back in this scene";
    // Gives each case a fresh scene and state within the one test; the framework itself makes the
    // last TearDown, which pairs with the SetUp of the final round.
    TearDown();
    SetUp();
  }
}

TEST_F(DialogsTest, BubblesShowTheSpeakersSideSizePictureAndTextInTheInterfaceLanguage) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1", DialogType::Small),
        line(Character::Dare, DialogCounter::Delay, 1, "line.2", DialogType::Medium),
        line(Character::Zezad, DialogCounter::Delay, 1, "line.3", DialogType::Big)});
  // Set after the scene opens but before the first line is due, so the bubbles must look their
  // texts up by key in the language of that moment.
  engine.text().set_language("Spanish");
  frames_until_text("Hola", 30);
  // Read this reference only before the next line comes; after that dialog1 names another bubble.
  const platform::GameObject& dore = *stack().dialog1.get();
  EXPECT_EQ(body_of(dore), "Chico");
  EXPECT_EQ(picture_of(dore), game::kSpeakerDore);
  EXPECT_LT(dore.find_descendant("Icon")->local_position().x, 0.0f) << "Dore speaks from the left";
  EXPECT_FLOAT_EQ(dore.local_scale().x, 0.8f);
  frames_until_text("Donde estamos?", 400);
  const platform::GameObject& dare = *stack().dialog1.get();
  EXPECT_EQ(body_of(dare), "Mediano");
  EXPECT_EQ(picture_of(dare), game::kSpeakerDare);
  EXPECT_GT(dare.find_descendant("Icon")->local_position().x, 0.0f) << "Dare speaks from the right";
  frames_until_text("Cuidado", 400);
  EXPECT_EQ(body_of(*stack().dialog1.get()), "Grande");
  EXPECT_EQ(picture_of(*stack().dialog1.get()), game::kSpeakerZezad);
}

TEST_F(DialogsTest, AfterTheLastLineThePresenterGoesEightSecondsLater) {
  open({line(Character::Dore, DialogCounter::Step, 0, "line.1")});
  frames_until_text("Hello there", 30);
  host.run_frames(34);
  EXPECT_FALSE(state().isDialogOn);
  // The 8 s run from the end of the slide, 32 frames after the line came, and so end around frame
  // 512. The presenter is checked at 34 + 478 = 512, where it must still exist, and at 516, where
  // it must be gone.
  host.run_frames(8 * 60 - 2);
  EXPECT_TRUE(presenter);
  host.run_frames(4);
  EXPECT_FALSE(presenter);
}

// --- The one-bubble presenter --------------------------------------------------------------------

TEST_F(DialogsTest, OneBubbleAtATimeStepLinesOnTheExactCountAndTapsWithoutLockOut) {
  open(
      {line(Character::Dore, DialogCounter::Step, 0, "line.1"), line(Character::Dare, DialogCounter::Step, 2, "line.2"),
       line(Character::Dore, DialogCounter::Delay, 5, "line.3")},
      game::PresenterKind::OneBubble);
  host.run_frames(6);
  ASSERT_TRUE(single()._panel);
  EXPECT_EQ(text_of(*single()._panel.get()), "Hello there");
  EXPECT_EQ(single().index, 1) << "the second line waits although the first counts move 0";
  EXPECT_TRUE(state().isDialogOn);
  auto* in = single()._panel->get_component<game::UIAnimation>();
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(in->IsMoving()) << "the bubble moves in";

  // Ends 8 frames after the start, about 0.13 s, when the stacking presenter would still ignore a
  // tap. The next line is a Step line for move 2, so the tap only removes the bubble and brings
  // nothing.
  tap();
  EXPECT_FALSE(single()._panel) << "a tap removes the bubble at once";
  EXPECT_FALSE(state().isDialogOn);
  // Jumps from 0 straight past the 2 the line waits for; going back to 2 afterwards brings it
  // within one frame.
  state().moves = 3;
  host.run_frames(3);
  EXPECT_EQ(single().index, 1) << "a Step line comes on its count exactly, not past it";
  state().moves = 2;
  host.run_frames(1);
  EXPECT_EQ(text_of(*single()._panel.get()), "Where are we?");
  tap();
  EXPECT_EQ(text_of(*single()._panel.get()), "Look out") << "the tap brings the Delay line at once, no waiting";
  tap();
  EXPECT_FALSE(single()._panel);
  EXPECT_FALSE(state().isDialogOn);
  // 10 s, longer than the 8 s after which the stacking presenter would have gone.
  host.run_frames(600);
  EXPECT_TRUE(presenter) << "it stays until the level ends";
  state().theyMet = true;
  host.run_frames(1);
  EXPECT_FALSE(presenter);
}

TEST_F(DialogsTest, OneBubbleHidesWhilePaused) {
  open({line(Character::Zezad, DialogCounter::Step, 0, "line.1", DialogType::Big)}, game::PresenterKind::OneBubble);
  host.run_frames(6);
  ASSERT_TRUE(single()._panel);
  EXPECT_EQ(picture_of(*single()._panel.get()), game::kSpeakerZezad);
  state().isPaused = true;
  host.run_frames(1);
  // The bubble is only switched off: the reference still holds and the same object shows again
  // after the pause.
  EXPECT_FALSE(single()._panel->active_self());
  state().isPaused = false;
  host.run_frames(1);
  EXPECT_TRUE(single()._panel->active_self());
}

}  // namespace

namespace {

// A bubble of 300 × 100 pixels beside a speaker of 60 × 90 in an area of 1000 × 600.
TEST(BubblePlace, BesideItsSpeakerFacingItAndClearOfWhatIsTaken) {
  using platform::Rect;
  using platform::Vec2;
  const Rect area{{0.0f, 0.0f}, {1000.0f, 600.0f}};
  const Vec2 size{300.0f, 100.0f};
  const Rect speaker{{470.0f, 255.0f}, {530.0f, 345.0f}};
  const float gap = 10.0f;
  struct Case {
    const char* name;
    Rect speaker;
    bool pictureLeft;
    // Areas the bubble must keep clear of; each case lists the speaker's own rectangle here too.
    std::vector<Rect> taken;
    Vec2 centre;
  };
  // Beside the speaker, x is the edge plus gap plus half the width: 530 + 10 + 150 = 690, or 470 -
  // 10 - 150 = 310. In the third case the right side would need 960 + 10 + 300 = 1270, beyond
  // 1000, so the bubble goes above at y 345 + 10 + 50 = 405, and x is held back from 930 to 1000 -
  // 150 = 850. In the last case the bubble on the left ends at y 350, just where a taken area
  // begins: touching edges do not count as overlap.
  const Case cases[] = {
      {"picture on the left: to the speaker's right", speaker, true, {speaker}, {690.0f, 300.0f}},
      {"picture on the right: to its left", speaker, false, {speaker}, {310.0f, 300.0f}},
      {"no room on the right: above",
       {{900.0f, 255.0f}, {960.0f, 345.0f}},
       true,
       {{{900.0f, 255.0f}, {960.0f, 345.0f}}},
       {850.0f, 405.0f}},
      {"right and above taken: the other side",
       speaker,
       true,
       {speaker, {{540.0f, 0.0f}, {1000.0f, 600.0f}}, {{0.0f, 350.0f}, {1000.0f, 600.0f}}},
       {310.0f, 300.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect placed = game::place_bubble(size, c.speaker, c.pictureLeft, area, c.taken, gap);
    EXPECT_NEAR(placed.center().x, c.centre.x, 0.01f);
    EXPECT_NEAR(placed.center().y, c.centre.y, 0.01f);
    EXPECT_EQ(placed.size(), size);
    // Holds for each case, including the one where centring over the speaker would push the bubble
    // past the right edge.
    EXPECT_TRUE(placed.min.x >= area.min.x && placed.max.x <= area.max.x && placed.min.y >= area.min.y &&
                placed.max.y <= area.max.y);
  }
  // A line from no one on the board goes along the top of the area.
  const Rect nobody = game::place_bubble(size, std::nullopt, true, area, {}, gap);
  // Here y grows upward, so the top is max.y, 600. The exact comparison means that no gap is left
  // at the edge.
  EXPECT_EQ(nobody.max.y, area.max.y);
}

}  // namespace
