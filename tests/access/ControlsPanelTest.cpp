// Rebinding in the settings' controls panel, with keys only: a row's keys wait for the next key and
// take it, a key another action has is refused with a message naming that action, Escape keeps the
// old binding, the gamepad column takes buttons, Reset puts all back; every change is in
// settings.json at once, and the new key plays the action at once while the old one does nothing.
#include "tests/access/AccessSession.h"

#include "game/level/ControlsPanel.h"
#include "game/level/KeyHelpLine.h"
#include "game/view/Preferences.h"
#include "platform/controls/Controls.h"
#include "platform/core/World.h"
#include "platform/host/Engine.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

#include <fstream>

namespace {

using platform::Action;
using Message = game::ControlsPanel::Message;

class ControlsPanelTest : public access_test::AccessSession {
 public:
  void SetUp() override {
    AccessSession::SetUp();
    open(2);
    settings.add_definitions(game::preference_setting_definitions());
    settings.load(dir / "settings.json");
    session->preferences().use(settings);
    // Pause, the settings, down to the controls button, and in.
    ASSERT_TRUE(session->keys({"Escape"}));
    ASSERT_TRUE(session->click("settings"));
    ASSERT_TRUE(session->click("controls"));
    ASSERT_TRUE(shown(controller().panels.controls));
  }
  void TearDown() override {
    session.reset();
    AccessSession::TearDown();
  }
  game::ControlsPanel& panel() { return *controller().panels.settings->get_component<game::ControlsPanel>(); }
  const platform::Controls& controls() { return session->preferences().controls(); }
  std::string help_line() { return session->world().find("KeyHelp")->get_component<platform::Text>()->text(); }
  std::string file_text() {
    std::ifstream in(dir / "settings.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Down the rows of the keys column from the first, then Enter.
  void choose_keys_of(Action action) {
    for (int i = 0; i < static_cast<int>(action); ++i) ASSERT_TRUE(session->keys({"Down"}));
    ASSERT_EQ(session->focused(), "Keys." + std::string(platform::action_name(action)));
    ASSERT_TRUE(session->keys({"Return"}));
    ASSERT_TRUE(panel().listening());
  }

  platform::Settings settings;
};

TEST_F(ControlsPanelTest, ARowsKeysTakeTheNextKeyAndTheFileHasItAtOnce) {
  EXPECT_EQ(session->focused(), "Keys.moveUp") << "the first row takes the first focus";
  choose_keys_of(Action::Undo);
  EXPECT_EQ(panel().message(), Message::PressKey);
  ASSERT_TRUE(session->keys({"J"}));
  EXPECT_FALSE(panel().listening());
  EXPECT_EQ(panel().message(), Message::Saved);
  EXPECT_EQ(controls().keys(Action::Undo), std::vector<std::string>{"J"});
  EXPECT_NE(file_text().find(R"("undo": [)"), std::string::npos);
  EXPECT_NE(file_text().find(R"("J")"), std::string::npos);
  EXPECT_EQ(session->world().find("Keys.undoText")->get_component<platform::Text>()->text(), "J");
  session->wait(0.1);
  EXPECT_NE(help_line().find("J: Undo"), std::string::npos) << "the help line names the new key: " << help_line();
  EXPECT_EQ(help_line().find("Backspace"), std::string::npos) << "and not the old one";

  // Back in play the new key undoes and the old one does nothing.
  ASSERT_TRUE(session->keys({"Escape"}));  // the controls panel
  ASSERT_TRUE(session->keys({"Escape"}));  // the settings
  ASSERT_TRUE(session->keys({"D"}));
  ASSERT_EQ(session->state().moves, 1);
  ASSERT_TRUE(session->keys({"U"}));
  EXPECT_EQ(session->state().moves, 1) << "U is no undo key any more";
  ASSERT_TRUE(session->keys({"J"}));
  EXPECT_EQ(session->state().moves, 0);
}

TEST_F(ControlsPanelTest, AKeyAnotherActionHasIsRefusedAndEscapeKeepsTheOldOne) {
  choose_keys_of(Action::Hint);
  ASSERT_TRUE(session->keys({"R"}));
  EXPECT_EQ(panel().message(), Message::Taken);
  EXPECT_EQ(session->world().find("ControlsMessageAction")->get_component<platform::Text>()->text(), "Restart")
      << "the message names the action that has it";
  EXPECT_EQ(controls().keys(Action::Hint), std::vector<std::string>{"H"});
  EXPECT_EQ(file_text().find("\"hint\""), std::string::npos) << "nothing written";

  ASSERT_TRUE(session->keys({"Return"}));  // the focus is still on the hint's keys
  ASSERT_TRUE(panel().listening());
  ASSERT_TRUE(session->keys({"Escape"}));
  EXPECT_FALSE(panel().listening());
  EXPECT_EQ(controls().keys(Action::Hint), std::vector<std::string>{"H"});
  EXPECT_TRUE(shown(controller().panels.controls)) << "Escape ended the waiting, not the panel";
}

TEST_F(ControlsPanelTest, TheGamepadColumnTakesButtonsAndResetPutsEverythingBack) {
  for (int i = 0; i < static_cast<int>(Action::Restart); ++i) ASSERT_TRUE(session->pad("dpdown"));
  ASSERT_TRUE(session->pad("dpright"));
  ASSERT_EQ(session->focused(), "Buttons.restart");
  ASSERT_TRUE(session->pad("a"));
  ASSERT_EQ(panel().message(), Message::PressButton);
  ASSERT_TRUE(session->pad("y"));
  EXPECT_EQ(panel().message(), Message::Taken) << "Y is the hint's";
  ASSERT_TRUE(session->pad("a"));
  ASSERT_TRUE(session->pad("rightstick"));
  EXPECT_EQ(controls().buttons(Action::Restart), std::vector<std::string>{"rightstick"});
  EXPECT_EQ(session->world().find("Buttons.restartText")->get_component<platform::Text>()->text(), "R3");

  ASSERT_TRUE(session->click("resetControls"));
  EXPECT_TRUE(controls().is_default());
  EXPECT_EQ(panel().message(), Message::ResetDone);
  EXPECT_EQ(session->world().find("Buttons.restartText")->get_component<platform::Text>()->text(), "LB");
  EXPECT_NE(file_text().find(R"("leftshoulder")"), std::string::npos) << "the defaults are written";
  session->wait(0.1);
  EXPECT_EQ(help_line(), session->engine().text().translate(game::KeyHelpLine::kTerm)) << "the game's own line again";
}

TEST_F(ControlsPanelTest, AClickElsewhereLeavesTheBindingAsItWas) {
  choose_keys_of(Action::Next);
  ASSERT_TRUE(session->click("closeControls"));
  EXPECT_FALSE(panel().listening());
  EXPECT_FALSE(shown(controller().panels.controls));
  ASSERT_TRUE(session->keys({"Escape"}));
  EXPECT_FALSE(shown(controller().panels.settings)) << "keys work as ever once it has closed";
  EXPECT_EQ(controls().keys(Action::Next), std::vector<std::string>{"N"});
}

TEST_F(ControlsPanelTest, EscapeOrBLeaveTheWaitingWhicheverColumnWaits) {
  // Keys alone on the gamepad column, and a gamepad alone on the keys column.
  ASSERT_TRUE(session->keys({"Right"}));
  ASSERT_EQ(session->focused(), "Buttons.moveUp");
  ASSERT_TRUE(session->keys({"Return"}));
  ASSERT_EQ(panel().message(), Message::PressButton);
  ASSERT_TRUE(session->keys({"Escape"}));
  EXPECT_FALSE(panel().listening()) << "Escape left the waiting for a button";

  ASSERT_TRUE(session->pad("dpleft"));
  ASSERT_EQ(session->focused(), "Keys.moveUp");
  ASSERT_TRUE(session->pad("a"));
  ASSERT_EQ(panel().message(), Message::PressKey);
  ASSERT_TRUE(session->pad("b"));
  EXPECT_FALSE(panel().listening()) << "B left the waiting for a key";
  EXPECT_TRUE(controls().is_default());
  EXPECT_TRUE(shown(controller().panels.controls));
}

}  // namespace
