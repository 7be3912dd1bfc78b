// Every panel of the level scenes and the closing scene with keys alone and with a gamepad alone,
// through the window's own path (LevelSession::keys and pad go through the KeyRouter): which button
// takes the first focus, where the arrows, Tab, the d-pad and the stick move it, what Enter, Space
// and A press, and that the back key and B leave. A finger or the mouse works as before and puts
// the focus ring away.
#include "game/startup/StartupScenes.h"
#include "game/startup/StreamVideo.h"
#include "game/view/Preferences.h"
#include "platform/host/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "tests/access/AccessSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One step of a case: keys pressed together ("Left_Shift+Tab" in the simulator), a gamepad button,
// a click on a button of the controller's record, or a wait.
struct Step {
  // The kind decides which fields count: Wait reads seconds alone, Keys passes the whole list of
  // names as one press, and Pad and Click use just the first name.
  enum class Kind { Keys, Pad, Click, Wait };
  Kind kind;
  std::vector<std::string> names;
  double seconds = 0.0;
};
// Names in one call form a chord, so Left Shift with Tab is one step, while two key() steps are
// two presses in turn.
Step keys(std::vector<std::string> names) {
  return {Step::Kind::Keys, std::move(names)};
}
Step key(std::string name) {
  return keys({std::move(name)});
}
Step pad(std::string name) {
  return {Step::Kind::Pad, {std::move(name)}};
}
Step click(std::string name) {
  return {Step::Kind::Click, {std::move(name)}};
}
Step wait(double seconds) {
  // The empty braces fill the unused names, so that the number lands in seconds, the third field.
  return {Step::Kind::Wait, {}, seconds};
}

class FocusTest : public access_test::AccessSession {
 public:
  // A failed ASSERT leaves this function only: the remaining steps are skipped, but the calling
  // test goes on to its own checks. Read the first failure in a log, as later ones may just follow
  // from it. Steps other than waits need at least one name, since front() is taken from the list.
  void play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::Kind::Keys:
          ASSERT_TRUE(session->keys(s.names)) << s.names.front();
          break;
        case Step::Kind::Pad:
          ASSERT_TRUE(session->pad(s.names.front())) << s.names.front();
          break;
        case Step::Kind::Click:
          ASSERT_TRUE(session->click(s.names.front())) << s.names.front();
          break;
        case Step::Kind::Wait:
          session->wait(s.seconds);
          break;
      }
    }
  }
  // The placeholder lets a missing focus be compared and printed like a button's name.
  std::string focused() const { return session->focused().value_or("(none)"); }
  bool ring_shown() const {
    // The navigator is looked up at each call because open() replaces the session and its world. A
    // world without one counts as showing no ring.
    const auto* focus = session->engine().world().find_component<platform::FocusNavigator>();
    return focus && focus->ring_shown();
  }
};

// Each case runs in the same order: open the panel, check the first focus and the ring, move,
// check the focus again, act, and ask `acted` about the outcome. A case with nothing to move
// leaves `move` empty and names the same button in `first` and `moved`.
TEST_F(FocusTest, EveryPanelTakesItsFirstFocusMovesItAndAnswersItsKeys) {
  struct Case {
    const char* label;
    std::vector<Step> open;  // from play on level 2
    const char* first;       // the button that takes the first focus
    std::vector<Step> move;
    const char* moved;  // where the focus is after `move`
    std::vector<Step> act;
    std::function<bool(FocusTest&)> acted;
  };
  // Shared by the cases that should end back in the game: the pause flag must be off and both
  // panels hidden, so a panel left on screen fails even when the game runs again.
  const auto playing = [](FocusTest& t) {
    return !game::GameManager::AA().isPaused && !t.shown(t.controller().panels.pause) &&
           !t.shown(t.controller().panels.settings);
  };
  // In the first case Right leads from Resume to Achievements, then two Lefts pass Resume again
  // and stop at Leaderboards; Return there must leave both the pause panel and the focus in place.
  const Case cases[] = {
      {"pause by keys",
       {key("Escape")},
       "ResumeButton",
       {key("Right")},
       "AchievementsButton",
       {key("Left"), key("Left"), key("Return")},
       [](FocusTest& t) { return t.shown(t.controller().panels.pause) && t.focused() == "LeaderboardsButton"; }},
      {"pause: Resume with Space", {key("Escape")}, "ResumeButton", {}, "ResumeButton", {key("Space")}, playing},
      {"pause by the gamepad",
       {pad("start")},
       "ResumeButton",
       {pad("dpright")},
       "AchievementsButton",
       {pad("dpleft"), pad("a")},
       playing},
      {"pause: Tab round and back",
       {key("Escape")},
       "ResumeButton",
       {key("Tab"), keys({"Left Shift", "Tab"})},
       "ResumeButton",
       {key("Escape")},
       playing},
      {"settings",
       {key("Escape"), key("Down"), key("Left"), key("Return")},
       "MusicButton",
       {key("Right")},
       "DialogsButton",
       {key("Return")},
       [](FocusTest&) { return !game::GameManager::AA().dialogsOnOff; }},
      {"settings: back leaves them",
       {pad("start"), pad("dpdown"), pad("dpleft"), pad("a")},
       "MusicButton",
       {},
       "MusicButton",
       {pad("b")},
       playing},
      {"accessibility sheet",
       {key("Escape"), click("settings"), key("Down")},
       "AccessButton",
       {key("Return")},
       "PaletteButton",
       {key("Down"), key("Return")},
       [](FocusTest& t) { return t.session->preferences().reduced_motion() && t.focused() == "MotionButton"; }},
      {"controls panel",
       {key("Escape"), click("settings"), key("Down"), key("Down")},
       "ControlsButton",
       {key("Return")},
       "Keys.moveUp",
       {key("Escape")},
       [](FocusTest& t) {
         // Escape has to close one layer only, so the settings beneath must still be shown.
         return !t.shown(t.controller().panels.controls) && t.shown(t.controller().panels.settings);
       }},
      {"credits",
       {key("Escape"), key("Down"), key("Return")},
       "CreditsPanelClose",
       {key("Tab")},
       "CreditsPanelClose",
       {pad("a")},
       [](FocusTest& t) { return !t.shown(t.controller().panels.credits); }},
      {"reset confirmation",
       {key("Escape"), click("reset")},
       "ResetCancelButton",
       {key("Left")},
       "ResetConfirmButton",
       {key("Escape")},
       [](FocusTest& t) { return !t.shown(t.controller().panels.resetProgress); }},
      {"level select",
       {key("M")},
       "LevelButton03",
       {key("Left")},
       "LevelButton02",
       {key("Escape")},
       [](FocusTest& t) { return !t.shown(t.controller().panels.levelSelect); }},
      {"win panel",
       {key("D"), key("D"), key("S"), wait(2.0)},
       "NextButton",
       {},
       "NextButton",
       {key("Return")},
       [](FocusTest& t) { return t.session->scene() == "Final"; }},
      {"game over",
       {key("A"), wait(1.5)},
       "GoRestartButton",
       {},
       "GoRestartButton",
       {pad("a")},
       [](FocusTest& t) { return !game::GameManager::AA().isGameOver && t.session->ready(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new session on a newly written save starts each case, so a pause, a win or a switched-off
    // dialog from the case before is not carried over.
    open(2);
    play(c.open);
    EXPECT_EQ(focused(), c.first) << "the first focus";
    EXPECT_TRUE(ring_shown()) << "keys are in use: the ring shows";
    play(c.move);
    EXPECT_EQ(focused(), c.moved);
    play(c.act);
    // The outcome is asked of the fixture itself, so it sees the session as it stands after the
    // last step.
    EXPECT_TRUE(c.acted(*this)) << "focus now " << focused();
  }
}

TEST_F(FocusTest, TheClosingSceneTakesKeysToo) {
  open(2);
  // D, D, S plays level 2's R R D; the wait lets the win panel come up, and Return presses its
  // Next button, which leads to the closing scene because this is the last level.
  play({key("D"), key("D"), key("S"), wait(2.0), key("Return")});
  ASSERT_EQ(session->scene(), "Final");
  session->wait(1.0);
  // The test does not fix which button comes first, only that one has the focus and that Tab
  // leaves it.
  const std::string first = focused();
  EXPECT_NE(first, "(none)");
  play({key("Tab")});
  EXPECT_NE(focused(), first) << "Tab moves on to the other button";
}

TEST_F(FocusTest, TheStoryVideoGoesOnWithKeysOrAGamepad) {
  // The way to the closing scene is played with keys in both rounds; the device under test presses
  // the story button and then leaves the story panel.
  for (const bool gamepad : {false, true}) {
    SCOPED_TRACE(gamepad ? "gamepad" : "keys");
    open(2);
    game::StartupContent content;
    content.videoDuration = 1.0f;
    // The scenes are registered with the engine of the session just opened, so this has to be
    // repeated after each open().
    game::register_startup_scenes(session->engine().scenes(), content);
    // Win the last level, then the closing card's story button by its focus.
    play({key("D"), key("D"), key("S"), wait(2.0), key("Return"), wait(1.0)});
    ASSERT_EQ(session->scene(), "Final");
    // At most four Tabs are tried, and none when the story button already has the focus. The bound
    // keeps a missing button from looping for ever; the assertion after it reports that case.
    for (int i = 0; i < 4 && focused() != "WatchStoryButton"; ++i) play({key("Tab")});
    ASSERT_EQ(focused(), "WatchStoryButton");
    play({gamepad ? pad("a") : key("Return")});
    ASSERT_EQ(session->scene(), game::kIntroVideoScene);
    // The wait covers the one-second video and the text's default duration, with 1.5 seconds to
    // spare, before the button is pressed to go on.
    session->wait(content.videoDuration + game::StreamVideo::kDefaultTextDuration + 1.5);
    play({gamepad ? pad("a") : key("Space")});
    EXPECT_EQ(session->scene(), "Level1") << "the story panel went on";
  }
}

TEST_F(FocusTest, AFingerOrTheMouseWorksAsBeforeAndPutsTheRingAway) {
  open(2);
  play({key("Escape")});
  EXPECT_TRUE(ring_shown());
  session->engine().input().pointer_used();  // what the window does for a click on a control
  // Time passes before the ring is checked, so it need not vanish inside the pointer call itself.
  session->wait(0.1);
  EXPECT_FALSE(ring_shown()) << "the mouse put the ring away";
  EXPECT_EQ(focused(), "ResumeButton") << "the focus stays for the next key";
  // This click names the button in the controller's record and does not go through the focus, so
  // leaving the menu with it must clear the focus too.
  ASSERT_TRUE(session->click("resume"));
  EXPECT_FALSE(game::GameManager::AA().isPaused);
  EXPECT_EQ(focused(), "(none)") << "no menu, no focus";
}

}  // namespace
