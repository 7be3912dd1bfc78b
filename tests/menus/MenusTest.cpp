// Menus and settings in a level scene: opening the menus from the pause panel keeps the game
// paused and closing them resumes it; the settings show the toggles' states and the current flag;
// sound, story, shadows and the language cycle; a level picked on the level select is loaded.
#include "../gamescene/LevelSceneFixture.h"

#include "game/level/LevelSceneMenus.h"
#include "game/levelselect/LevelSelectManager.h"
#include "game/startup/CreditsManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Light.h"
#include "platform/scene/Scenes.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using game::icons::kOff;
using game::icons::kOn;

class MenusTest : public scene_test::LevelSceneFixture {
 protected:
  void SetUp() override {
    LevelSceneFixture::SetUp();
    engine.text().load_folder(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "text");
  }
  void open_level(const std::function<void(game::GameAA&)>& prepare = {}) {
    std::vector<game::Level> levels(20, scene_test::small_level());
    for (int i = 0; i < 20; ++i)
      levels[static_cast<std::size_t>(i)].name = (i < 10 ? "Level1-" : "Level2-") + std::to_string(i);
    open(std::move(levels), 4, prepare);
  }
  // Pause, then the settings from the pause panel.
  void open_settings() {
    ASSERT_TRUE(click("PauseButton"));
    wait(0.5);
    ASSERT_TRUE(click("SettingsButton"));
    wait(0.5);
  }
  // The picture of a settings button, found through the controller (the panel may be hidden).
  std::string picture(std::string_view button) {
    const game::btn& b = controller().buttons;
    const game::ButtonRef* ref = button == game::kMusicButton     ? &b.music
                                 : button == game::kDialogsButton ? &b.dialogs
                                 : button == game::kShadowButton  ? &b.shadow
                                                                  : &b.language;
    return (*ref)->image()->picture();
  }
  platform::Light& light() { return *world().find_with_tag("Light")->get_component<platform::Light>(); }
};

TEST_F(MenusTest, AMenuOpenedWhilePausedKeepsThePauseAndClosingItResumesPlay) {
  open_level();
  ASSERT_TRUE(click("PauseButton"));
  EXPECT_TRUE(state().isPaused);
  EXPECT_FLOAT_EQ(time_scale(), 0.0f);
  wait(0.5);
  ASSERT_TRUE(click("SettingsButton"));
  EXPECT_FALSE(shown(controller().panels.pause)) << "the menu hides the pause panel";
  EXPECT_TRUE(shown(controller().panels.settings));
  EXPECT_TRUE(state().isPaused);
  EXPECT_FLOAT_EQ(time_scale(), 0.0f) << "still paused";
  wait(0.5);
  ASSERT_TRUE(click("SettingsPanelClose"));
  EXPECT_FALSE(state().isPaused);
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
  EXPECT_FALSE(shown(controller().panels.pause)) << "back to play, not to the pause panel";
  wait(0.6);
  EXPECT_FALSE(shown(controller().panels.settings));
  EXPECT_TRUE(shown(controller().panels.top)) << "the bars are back half a second later";
}

// Found by the input monkey: a pause a moment after a resume, while the bars were still on their
// way back, ended with the game paused and the pause panel hidden by the bars' return.
TEST_F(MenusTest, APauseRightAfterAResumeKeepsItsPanel) {
  open_level();
  // Paused again a few frames after the resume, up to the frame in which the bars come back.
  for (int frames = 0; frames <= 8; ++frames) {
    SCOPED_TRACE(frames);
    ASSERT_TRUE(click("PauseButton"));
    wait(0.5);
    ASSERT_TRUE(click("ResumeButton"));
    EXPECT_FALSE(state().isPaused);
    host.run_frames(frames);
    engine.input().back_key();
    wait(1.0);
    EXPECT_TRUE(state().isPaused);
    EXPECT_TRUE(shown(controller().panels.pause)) << "paused with its panel, to resume from";
    ASSERT_TRUE(click("ResumeButton"));
    wait(1.0);
  }
}

// Found by the input monkey too: the back key or a lost focus paused a level during its start-up
// wait, which the pause then held for good: the bars came back over the pause panel (on the wait's
// last frame) or never, and the panel's buttons were never wired, so Resume did nothing.
TEST_F(MenusTest, TheStartUpWaitEndsWithAPauseThatWorks) {
  open_level();
  const int startFrames = static_cast<int>(std::lround(controller().initDelay * 60.0));
  for (int frames : {1, startFrames / 2, startFrames - 1}) {
    SCOPED_TRACE(frames);
    engine.scenes().load(engine.scenes().active_name());
    host.run_frames(2 + frames);
    engine.input().back_key();  // before the level has started: nothing to go back from yet
    wait(controller().initDelay + 1.0);
    EXPECT_FALSE(state().isPaused);
    EXPECT_TRUE(shown(controller().panels.top));

    engine.scenes().load(engine.scenes().active_name());
    host.run_frames(2 + frames);
    engine.input().focus(false);  // the game pauses once its start-up is over
    wait(controller().initDelay + 1.0);
    EXPECT_TRUE(state().isPaused);
    EXPECT_TRUE(shown(controller().panels.pause)) << "paused with its panel, to resume from";
    ASSERT_TRUE(click("ResumeButton"));
    wait(1.0);
    EXPECT_FALSE(state().isPaused) << "Resume works";
    EXPECT_TRUE(shown(controller().panels.top)) << "the bars come back with the resume";
    engine.input().focus(true);
    host.run_frames(2);
  }
}

TEST_F(MenusTest, OpeningAPanelByAnUnknownNameOnlyHidesThePausePanel) {
  open_level();
  ASSERT_TRUE(click("PauseButton"));
  controller().OpenPanel("Shop");
  EXPECT_FALSE(shown(controller().panels.pause));
  for (const platform::ObjRef* p : {&controller().panels.levelSelect, &controller().panels.settings,
                                    &controller().panels.credits, &controller().panels.rate})
    EXPECT_FALSE(shown(*p));
  EXPECT_TRUE(state().isPaused);
}

TEST_F(MenusTest, ACreditsPageWithNoAddressIsHiddenWithItsCaption) {
  open_level();  // no settings: no page has an address
  ASSERT_TRUE(click("PauseButton"));
  wait(0.5);
  ASSERT_TRUE(click("CreditsButton"));
  wait(0.5);
  ASSERT_TRUE(shown(controller().panels.credits));
  const auto* credits = controller().panels.credits->get_component<game::CreditsManager>();
  ASSERT_NE(credits, nullptr);
  for (const auto* page :
       {&credits->web, &credits->policy, &credits->facebook, &credits->instagram, &credits->twitter}) {
    const platform::GameObject& button = (*page)->object();
    EXPECT_FALSE(button.active_self()) << button.name();
    const auto* caption = button.get_component_in_children<platform::Text>(true);
    ASSERT_NE(caption, nullptr) << button.name() << " carries its caption";
    EXPECT_FALSE(caption->object().active_in_hierarchy()) << button.name();
  }
}

TEST_F(MenusTest, TheSettingsShowEachToggleAndEachToggleFlipsItsFlagAndPicture) {
  open_level([](game::GameAA& aa) {
    aa.supportsShadow = true;
    aa.dialogsOnOff = false;
  });
  open_settings();
  EXPECT_EQ(picture(game::kMusicButton), kOn);
  EXPECT_EQ(picture(game::kDialogsButton), kOff);
  EXPECT_EQ(picture(game::kShadowButton), kOn);
  EXPECT_FALSE(controller().labels.shadowSupport->object().active_self()) << "this device draws shadows";

  engine.recording()->clear();
  ASSERT_TRUE(click(game::kMusicButton));
  EXPECT_FALSE(state().sfxOnOff);
  EXPECT_EQ(picture(game::kMusicButton), kOff);
  EXPECT_FLOAT_EQ(engine.audio().master_volume(), 0.0f) << "every sound goes silent";
  ASSERT_TRUE(click(game::kMusicButton));
  EXPECT_TRUE(state().sfxOnOff);
  EXPECT_FLOAT_EQ(engine.audio().master_volume(), 1.0f);
  EXPECT_EQ(scene_test::count_of(sounds(), "Click"), 1u) << "the second click came while the sound was off";

  ASSERT_TRUE(click(game::kDialogsButton));
  EXPECT_TRUE(state().dialogsOnOff);
  EXPECT_EQ(picture(game::kDialogsButton), kOn);

  ASSERT_TRUE(click(game::kShadowButton));
  EXPECT_FALSE(state().shadowOnOff);
  EXPECT_EQ(picture(game::kShadowButton), kOff);
  EXPECT_EQ(light().shadows(), platform::ShadowMode::None);
  ASSERT_TRUE(click(game::kShadowButton));
  EXPECT_TRUE(state().shadowOnOff);
  EXPECT_EQ(light().shadows(), platform::ShadowMode::Hard);
  EXPECT_EQ(game::DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_FALSE(state().dialogsOnOff) << "toggling saves nothing; the change waits for the next save point";
}

TEST_F(MenusTest, OnADeviceWithoutShadowsTheNoticeShowsAndTheShadowToggleDoesNothing) {
  open_level([](game::GameAA& aa) {
    aa.supportsShadow = false;
    aa.shadowOnOff = false;
  });
  EXPECT_EQ(picture(game::kShadowButton), game::icons::kDisable);
  open_settings();
  EXPECT_TRUE(controller().labels.shadowSupport->object().active_self());
  EXPECT_EQ(picture(game::kShadowButton), kOff) << "the settings show shadowOnOff in place of the disabled look";
  click(game::kShadowButton);
  EXPECT_FALSE(state().shadowOnOff);
  EXPECT_EQ(light().shadows(), platform::ShadowMode::None);
}

TEST_F(MenusTest, TheLanguageButtonCyclesEnglishSpanishPortugueseRussianAndBack) {
  open_level();
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[0]);
  const char* cycle[] = {"Spanish", "Portuguese", "Russian", "English"};
  const char* names[] = {"Español", "Português", "Русский", "English"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cycle[i]);
    ASSERT_TRUE(click(game::kLanguageButton));
    EXPECT_EQ(state().language, std::optional<std::string>(cycle[i]));
    EXPECT_EQ(engine.text().language(), cycle[i]);
    EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[(i + 1) % 4]);
    host.run_frames(1);
    EXPECT_EQ(world().find("LanguageButtonCaption")->get_component<platform::Text>()->text(), names[i])
        << "labels follow the language";
  }
}

TEST_F(MenusTest, ALanguageOutsideTheCycleShowsTheEnglishFlagAndTheButtonGoesToEnglish) {
  open_level([](game::GameAA& aa) { aa.language = "French"; });
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[0]);
  ASSERT_TRUE(click(game::kLanguageButton));
  EXPECT_EQ(state().language, std::optional<std::string>("English"));
}

TEST_F(MenusTest, WithNoLanguageTheButtonGoesToEnglish) {
  open_level([](game::GameAA& aa) { aa.language.reset(); });
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[0]);
  ASSERT_TRUE(click(game::kLanguageButton));
  EXPECT_EQ(state().language, std::optional<std::string>("English"));
}

TEST_F(MenusTest, TheMenuButtonOpensTheLevelSelectAndAnUnlockedLevelIsLoaded) {
  open_level();
  ASSERT_TRUE(click("MenuButton"));
  wait(0.5);
  ASSERT_TRUE(shown(controller().panels.levelSelect));
  auto* levels = controller().panels.levelSelect->get_component<game::LevelSelectManager>();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->currentBlock, 1);
  EXPECT_EQ(levels->totalBlocks, 2);
  engine.recording()->clear();
  ASSERT_TRUE(click(levels->ButtonFor(7)->object().name()));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"ClickDisable"})) << "level 8 has no progress entry";
  EXPECT_EQ(state().currentLevelID, 4);
  ASSERT_TRUE(click(levels->ButtonFor(2)->object().name()));
  EXPECT_EQ(state().currentLevelID, 2);
  EXPECT_TRUE(controller().isLoading);
  const platform::ObjRef old = controller().object_ref();
  ASSERT_TRUE(run_until(
      [&] {
        const auto* c = world().find_component<game::LevelsManager>();
        return !old && c && c->IsStarted();
      },
      10.0));
  EXPECT_EQ(engine.scenes().active_name(), "Level1");
  EXPECT_EQ(state().currentLevelID, 2) << "the change saved the pick, and the new scene loaded it";
}

}  // namespace
