// The accessibility sheet of the settings panel in a level scene: it opens over the settings, each
// of its buttons moves its preference on (and round), the sheet shows what holds, and the
// choice is in settings.json at once.
#include "../gamescene/LevelSceneFixture.h"

#include "game/input/ScreenGesture.h"
#include "game/level/AccessPanel.h"
#include "game/view/Preferences.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <fstream>

namespace {

// Drives the sheet through clicks on a real level scene whose settings live in a scratch folder.
// SetUp leaves the settings panel open, so a test starts by clicking AccessButton. A click is then
// followed to the places it must reach: the Preferences object, the component that acts on it, the
// caption or icon on the sheet, and the text of settings.json, read afresh from disk.
class AccessSheetTest : public scene_test::LevelSceneFixture {
 protected:
  void SetUp() override {
    LevelSceneFixture::SetUp();
    // The captions are compared as displayed text, so the text folder is loaded before the scene
    // opens.
    engine.text().load_folder(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "text");
    // The definitions go in before the load, so the preference keys are known when the file is
    // read; the preferences are then built on the loaded settings, ahead of the scene.
    settings.add_definitions(game::preference_setting_definitions());
    settings.load(folder.path() / "settings.json");
    preferences = std::make_unique<game::Preferences>(world(), &settings);
    open({scene_test::small_level(), scene_test::small_level()}, 1);
    ASSERT_TRUE(click("PauseButton"));
    wait(0.5);
    ASSERT_TRUE(click("SettingsButton"));
    wait(0.5);
  }
  void TearDown() override {
    // The world is emptied while the preferences still exist, so nothing left in the scene can
    // outlive them.
    engine.world().clear();
    preferences.reset();
    LevelSceneFixture::TearDown();
  }
  std::string file_text() {
    std::ifstream in(folder.path() / "settings.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The palette caption that shows.
  std::string shown_palette() {
    // The button has one child for each caption and shows a choice by which child is active. With
    // none active the result is empty, which matches no expected caption.
    for (platform::GameObject* child : controller().buttons.palette->object().children())
      if (child->active_self()) return child->get_component<platform::Text>()->text();
    return {};
  }

  // Declared before the preferences, which are given its address: members are destroyed in reverse
  // order, so the settings go last.
  platform::Settings settings;
  std::unique_ptr<game::Preferences> preferences;
};

TEST_F(AccessSheetTest, OpensOverTheSettingsAndClosesBackToThem) {
  ASSERT_TRUE(click("AccessButton"));
  EXPECT_TRUE(shown(controller().panels.access));
  EXPECT_TRUE(shown(controller().panels.settings)) << "the sheet lies over the settings panel";
  ASSERT_TRUE(click("AccessClose"));
  EXPECT_FALSE(shown(controller().panels.access));
  EXPECT_TRUE(shown(controller().panels.settings));
}

TEST_F(AccessSheetTest, EachButtonMovesItsPreferenceOnAndTheFileFollows) {
  ASSERT_TRUE(click("AccessButton"));
  EXPECT_EQ(shown_palette(), "Game colours");
  // The list holds the state after each click and ends with the starting palette, so the fourth
  // click proves the round trip.
  const std::pair<game::Palette, const char*> palettes[] = {{game::Palette::RedGreenSafe, "Red-green safe"},
                                                            {game::Palette::BlueYellowSafe, "Blue-yellow safe"},
                                                            {game::Palette::HighContrast, "High contrast"},
                                                            {game::Palette::Default, "Game colours"}};
  for (const auto& [palette, caption] : palettes) {
    ASSERT_TRUE(click("PaletteButton"));
    EXPECT_EQ(preferences->palette(), palette);
    EXPECT_EQ(shown_palette(), caption);
    // The search includes the key, the colon and the space after it, so it depends on the layout
    // the settings are written in as well as on the value.
    EXPECT_NE(file_text().find(std::string("\"palette\": \"") + std::string(game::palette_name(palette))),
              std::string::npos);
  }

  platform::Image* motion = controller().buttons.reducedMotion->image();
  EXPECT_EQ(motion->picture(), game::icons::kOff);
  ASSERT_TRUE(click("MotionButton"));
  EXPECT_TRUE(preferences->reduced_motion());
  // The interface keeps its own flag, so the change has to show there as well as in the
  // preferences.
  EXPECT_TRUE(engine.ui().reduced_motion());
  EXPECT_EQ(motion->picture(), game::icons::kOn);
  EXPECT_NE(file_text().find("\"reducedMotion\": true"), std::string::npos);

  const platform::Text* size = world().find("TextSizeValue")->get_component<platform::Text>();
  EXPECT_EQ(size->text(), "100 %");
  // From 100 the clicks give 125, then 150, then 100 again; the file is read after the last, so it
  // must hold 100.
  for (int expected : {125, 150, 100}) {
    ASSERT_TRUE(click("TextSizeButton"));
    EXPECT_EQ(preferences->text_size(), expected);
    EXPECT_EQ(size->text(), std::to_string(expected) + " %");
  }
  EXPECT_NE(file_text().find("\"textSize\": 100"), std::string::npos);
}

// The move buffer's toggle: on by default; off, the board in play refuses a swipe made while the
// characters step from then on, and settings.json keeps the choice.
TEST_F(AccessSheetTest, TheMoveBufferToggleTurnsTheBoardsBufferOffAndOnAndTheFileFollows) {
  ASSERT_TRUE(click("AccessButton"));
  platform::Image* face = controller().buttons.moveBuffer->image();
  // The gesture component is looked up once, before any click, so the later checks show that the
  // toggle reaches the one already in the scene without the level being opened again.
  const auto* swipes = world().find_component<game::ScreenGesture>();
  ASSERT_TRUE(swipes);
  EXPECT_EQ(face->picture(), game::icons::kOn);
  EXPECT_TRUE(swipes->bufferMoves);
  ASSERT_TRUE(click("MoveBufferButton"));
  EXPECT_FALSE(preferences->move_buffer());
  EXPECT_FALSE(swipes->bufferMoves);
  EXPECT_EQ(face->picture(), game::icons::kOff);
  EXPECT_NE(file_text().find("\"moveBuffer\": false"), std::string::npos) << file_text();
  ASSERT_TRUE(click("MoveBufferButton"));
  EXPECT_TRUE(swipes->bufferMoves);
  EXPECT_NE(file_text().find("\"moveBuffer\": true"), std::string::npos) << file_text();
}

TEST_F(AccessSheetTest, ClosingTheSettingsClosesTheSheet) {
  ASSERT_TRUE(click("AccessButton"));
  ASSERT_TRUE(click("SettingsPanelClose"));
  // The sheet is looked at a second after the click, so it need not vanish in the same instant as
  // its button is pressed.
  wait(1.0);
  EXPECT_FALSE(shown(controller().panels.access));
}

TEST_F(AccessSheetTest, NoButtonOfTheSettingsShowsThroughASheetOverThem) {
  // Later children are drawn over earlier ones: each sheet comes after every button of the panel
  // (the controls' button, built last, once showed through both).
  const platform::GameObject& settings = *controller().panels.settings.get();
  const auto& children = settings.children();
  // A child's position in the list is its drawing order.
  const auto index_of = [&](const platform::GameObject* o) {
    return std::find(children.begin(), children.end(), o) - children.begin();
  };
  for (const platform::ObjRef* sheet : {&controller().panels.access, &controller().panels.account}) {
    const platform::GameObject* s = sheet->get();
    if (!s) continue;  // the account sheet is there only online
    for (const platform::GameObject* child : children) {
      // Only direct children that carry a Button are compared. A button at position 5 under a
      // sheet at 9 passes; one at 10 would be drawn over that sheet and fail.
      if (child->get_component<platform::Button>()) {
        EXPECT_LT(index_of(child), index_of(s)) << child->name() << " is drawn over " << s->name();
      }
    }
  }
}

}  // namespace
