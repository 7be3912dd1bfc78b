// The player's controls: every action has its defaults and no key or button serves two actions;
// rebinding takes the key pressed or says why not; reset puts everything back; settings.json keeps
// them by name, and an entry the game cannot use falls back to the action's defaults with one
// warning naming the file and the key.
#include "platform/controls/Controls.h"
#include "platform/controls/InputNames.h"
#include "platform/device/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using platform::Action;
using platform::Controls;
using platform::LogLevel;
using Outcome = platform::Rebinding::Outcome;

// Covers the controls from their defaults through rebinding to the settings file. The first tests
// work on Controls objects in memory: a name is looked up, bound or refused, and reset restores
// the defaults. The fixture tests write JSON to a scratch file, load it through Settings into
// Controls, and compare the resulting bindings and the captured log. The round trip also goes the
// other way, with store filling the settings before save writes them out.
TEST(Controls, TheDefaultsGiveEveryActionAKeyAndNoKeyOrButtonTwice) {
  const Controls c;
  std::set<std::string> keys, buttons;
  for (Action a : platform::kActions) {
    EXPECT_FALSE(c.keys(a).empty()) << platform::action_name(a);
    for (const std::string& k : c.keys(a)) {
      EXPECT_TRUE(platform::is_key_name(k)) << k;
      // The set spans all the actions, so a failed insert reveals a key shared by two actions as
      // well as one listed twice by the same action.
      EXPECT_TRUE(keys.insert(k).second) << k << " twice";
      EXPECT_EQ(c.action_of_key(k), a);
    }
    // Buttons get no check for being empty, since an action may have none by default, as Next
    // does.
    for (const std::string& b : c.buttons(a)) {
      EXPECT_TRUE(buttons.insert(b).second) << b << " twice";
      EXPECT_EQ(c.action_of_button(b), a);
    }
  }
  EXPECT_TRUE(c.is_default());
}

TEST(Controls, RebindingTakesTheKeyPressedOrSaysWhyNot) {
  struct Case {
    Action action;
    const char* name;
    bool button;
    Outcome outcome;
    // The action that already has the name when the outcome is Taken, and empty for the other
    // outcomes.
    std::optional<Action> holder;
  };
  // NotBindable and Unknown are separate refusals: "dpleft" is a name the controls know but do not
  // give away, while "z" is no button name at all.
  const Case cases[] = {
      {Action::Undo, "J", false, Outcome::Bound, std::nullopt},
      {Action::Undo, "U", false, Outcome::Bound, std::nullopt},  // one of its own: fine
      {Action::Hint, "R", false, Outcome::Taken, Action::Restart},
      {Action::Hint, "Bakspace", false, Outcome::Unknown, std::nullopt},
      {Action::MoveUp, "a", true, Outcome::Bound, std::nullopt},
      {Action::Next, "b", true, Outcome::Taken, Action::Back},
      {Action::Next, "dpleft", true, Outcome::NotBindable, std::nullopt},
      {Action::Next, "z", true, Outcome::Unknown, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New controls for each case, so a binding made by one row cannot make a later row's name
    // Taken.
    Controls controls;
    const auto before_keys = controls.keys(c.action);
    const auto before_buttons = controls.buttons(c.action);
    const platform::Rebinding r =
        c.button ? controls.bind_button(c.action, c.name) : controls.bind_key(c.action, c.name);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.holder, c.holder);
    if (c.outcome == Outcome::Bound) {
      // Binding replaces the whole list instead of adding to it: Undo starts with Backspace and U,
      // and after J is bound it has J alone.
      EXPECT_EQ(c.button ? controls.buttons(c.action) : controls.keys(c.action), std::vector<std::string>{c.name})
          << "the action's one key (or button) now";
      EXPECT_EQ(c.button ? controls.action_of_button(c.name) : controls.action_of_key(c.name), c.action);
    } else {
      EXPECT_EQ(controls.keys(c.action), before_keys) << "a refusal changes nothing";
      EXPECT_EQ(controls.buttons(c.action), before_buttons);
    }
  }
}

// The order matters: R belongs to Restart by default and Hint is refused it until Restart has
// moved to F5.
TEST(Controls, AKeyLeftFreeByARebindingCanBeTakenAndResetPutsAllBack) {
  Controls c;
  ASSERT_TRUE(c.bind_key(Action::Restart, "F5").bound());
  EXPECT_FALSE(c.action_of_key("R")) << "R is free now";
  ASSERT_TRUE(c.bind_key(Action::Hint, "R").bound());
  EXPECT_EQ(c.action_of_key("R"), Action::Hint);
  EXPECT_FALSE(c.is_default());
  c.reset();
  EXPECT_TRUE(c.is_default());
  EXPECT_EQ(c.action_of_key("R"), Action::Restart);
  EXPECT_EQ(c.action_of_key("H"), Action::Hint);
}

// Gives each test its own folder and log capture, and keeps the expected warnings off stderr while
// it runs.
class ControlsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }
  // Replaces the file and the Settings object on every call, so a reference from an earlier call
  // is dead after the next one. The definitions go in before load. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before it is read.
  platform::Settings& settings_from(const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
    settings = std::make_unique<platform::Settings>();
    settings->add_definitions(Controls::setting_definitions());
    settings->load(file);
    return *settings;
  }
  std::string file_text() {
    std::ifstream in(file);
    // Stream buffer iterators skip no whitespace, so the result can be compared with the written
    // text character by character.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  platform::LogCapture captured;
  zr_test::ScratchFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::filesystem::path file = folder.path() / "settings.json";
  std::unique_ptr<platform::Settings> settings;
};

TEST_F(ControlsFileTest, TheBindingsGoToSettingsJsonByNameAndComeBack) {
  Controls c;
  ASSERT_TRUE(c.bind_key(Action::Undo, "Keypad Enter").bound());
  ASSERT_TRUE(c.bind_button(Action::Redo, "righttrigger").bound());
  // The file starts with an entry that is not a control, to show that saving the bindings keeps
  // it.
  platform::Settings& s = settings_from(R"({"account": {"email": "a@b.c"}})");
  c.store(s);
  const std::vector<std::string> keys = Controls::setting_keys();
  // The views point into the strings of keys, which therefore has to outlive the call.
  ASSERT_TRUE(s.save(std::vector<std::string_view>(keys.begin(), keys.end())));
  const std::string text = file_text();
  EXPECT_NE(text.find(R"("undo": [)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Keypad Enter")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("righttrigger")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("email": "a@b.c")"), std::string::npos) << "the rest of the file stays";

  Controls again;
  // This replaces the settings that s refers to, so s must not be used from here on. The text was
  // copied out beforehand.
  again.load(settings_from(text));
  for (Action a : platform::kActions) {
    EXPECT_EQ(again.keys(a), c.keys(a)) << platform::action_name(a);
    EXPECT_EQ(again.buttons(a), c.buttons(a)) << platform::action_name(a);
  }
  EXPECT_EQ(captured.count(LogLevel::Warning) + captured.count(LogLevel::Error), 0u);
}

TEST_F(ControlsFileTest, ADamagedEntryFallsBackToTheActionsDefaultsWithOneWarning) {
  struct Case {
    const char* text;
    const char* key;  // the entry named in the warning
    Action action;
    std::vector<std::string> keys;  // what the action has afterwards
    bool buttons = false;
  };
  // The rows are an unknown key, an empty list, a key claimed by two actions, a key repeated
  // within one list, a button that cannot be bound and an unknown button. In the third row the
  // warning names hint, which goes back to H.
  const Case cases[] = {
      {R"({"keys": {"undo": ["Bakspace"]}})", "keys/undo", Action::Undo, {"Backspace", "U"}},
      {R"({"keys": {"undo": []}})", "keys/undo", Action::Undo, {"Backspace", "U"}},
      {R"({"keys": {"undo": ["J"], "hint": ["J"]}})", "keys/hint", Action::Hint, {"H"}},
      {R"({"keys": {"hint": ["H", "H"]}})", "keys/hint", Action::Hint, {"H"}},
      {R"({"gamepad": {"hint": ["dpup"]}})", "gamepad/hint", Action::Hint, {"y"}, true},
      {R"({"gamepad": {"next": ["turbo"]}})", "gamepad/next", Action::Next, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The capture lives as long as the test, so without this the count of one would include the
    // warnings of earlier rows.
    captured.clear();
    Controls controls;
    controls.load(settings_from(c.text));
    EXPECT_EQ(c.buttons ? controls.buttons(c.action) : controls.keys(c.action), c.keys);
    ASSERT_EQ(captured.count(LogLevel::Warning), 1u);
    EXPECT_EQ(captured.count(LogLevel::Error), 0u);
    EXPECT_TRUE(captured.contains(LogLevel::Warning, file.string()));
    // The quotes belong to the search, so the warning must name the whole entry and not a longer
    // path containing it.
    EXPECT_TRUE(captured.contains(LogLevel::Warning, std::string("\"") + c.key + "\""));
    EXPECT_EQ(file_text(), c.text) << "reading leaves the file as it is";
  }
}

// Undo is missing from the file and would have Backspace and U, but an explicit entry goes before
// a default, so it keeps Backspace only. Nothing in the file is damaged, hence no warning.
TEST_F(ControlsFileTest, AnActionLeftOutKeepsItsDefaultsLessWhatOthersTook) {
  Controls c;
  c.load(settings_from(R"({"keys": {"hint": ["U"]}})"));
  EXPECT_EQ(c.keys(Action::Hint), std::vector<std::string>{"U"});
  EXPECT_EQ(c.keys(Action::Undo), std::vector<std::string>{"Backspace"}) << "U went to the hint";
  EXPECT_EQ(captured.count(LogLevel::Warning), 0u);
}

// A bare string stands where a list is expected. The message gives the path with a leading slash,
// unlike the entries in the table above, and the defaults apply in the same way.
TEST_F(ControlsFileTest, AnEntryOfTheWrongTypeIsOneWarningToo) {
  Controls c;
  c.load(settings_from(R"({"keys": {"undo": "Backspace"}})"));
  EXPECT_EQ(c.keys(Action::Undo), (std::vector<std::string>{"Backspace", "U"}));
  EXPECT_EQ(captured.count(LogLevel::Warning), 1u);
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "\"/keys/undo\": expected an array"));
}

}  // namespace
