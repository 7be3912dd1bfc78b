// Menus and settings in a level scene: opening the menus from the pause panel keeps the game
// paused and closing them resumes it; the settings show the toggles' states and the current flag;
// sound, story, shadows and the language cycle; a level picked on the level select is loaded.
#include "../gamescene/LevelSceneFixture.h"

#include "game/level/LevelSceneMenus.h"
#include "game/levelselect/LevelSelectManager.h"
#include "game/startup/CreditsManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Settings.h"
#include "platform/render/Light.h"
#include "platform/scene/Scenes.h"
#include "platform/text/Bidi.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
  // Left walks both characters off the small level: a fall starts with the swipe.
  void walk_off_the_board() {
    platform::Swipe left;
    left.angle_degrees = 135.0f;
    ASSERT_TRUE(platform::inject_swipe(engine.input(), left));
  }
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

// Found by the input monkey: the restart button pressed in the moment a character stepped off
// the board (the bars not yet gone, the game-over panel not yet up) reset the board but left the
// game over, with no panel and no bars: a level nothing could be done in.
TEST_F(MenusTest, ARestartPressedAsACharacterFallsStartsTheLevelOver) {
  open_level();
  walk_off_the_board();
  ASSERT_TRUE(run_until([this] { return state().isGameOver; }, 2.0)) << "Left walks both off the board";
  ASSERT_TRUE(click("RestartButton"));
  wait(2.0);
  EXPECT_FALSE(state().isGameOver);
  EXPECT_FALSE(shown(controller().panels.gameOver));
  EXPECT_TRUE(shown(controller().panels.top)) << "the level is played again";
  EXPECT_TRUE(swipe(game::MoveDir::Right));
}

// Found by the input monkey: the pause button pressed in the frame of a fall paused a lost level,
// whose game-over panel then waited behind the pause panel, out of the back key's reach.
TEST_F(MenusTest, APausePressedAsACharacterFallsLeavesTheGameOverToItsPanel) {
  open_level();
  walk_off_the_board();
  ASSERT_TRUE(run_until([this] { return state().isGameOver; }, 2.0));
  ASSERT_TRUE(click("PauseButton"));
  EXPECT_FALSE(state().isPaused) << "a lost level is not paused";
  wait(2.0);
  EXPECT_TRUE(shown(controller().panels.gameOver));
}

// Found by the input monkey: a scene change asked for while the game was paused (the win panel's
// Next under a pause the lost focus brought) waited on the stopped clock for good, on the loading
// screen.
TEST_F(MenusTest, ASceneChangeAskedForWhilePausedGoesThrough) {
  open_level();
  ASSERT_TRUE(click("PauseButton"));
  ASSERT_TRUE(state().isPaused);
  const platform::ObjRef before = controller().object_ref();
  state().currentLevelID = 5;
  world().send(controller().object(), "LoadLevel");
  ASSERT_TRUE(run_until([&] { return !before.get() && world().find_component<game::LevelsManager>(); }, 10.0))
      << "the next scene was loaded";
  EXPECT_FALSE(state().isPaused);
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
}

// Found by the input monkey: a fall that lands in the frame of a pause (the back key first, then
// the step's end) left a lost level paused, and the back key, which did nothing in a lost level,
// could neither close the menus over it nor resume.
TEST_F(MenusTest, TheBackKeyClosesTheMenusAndResumesALevelLostWhilePaused) {
  open_level();
  ASSERT_TRUE(click("PauseButton"));
  wait(0.5);
  ASSERT_TRUE(click("CreditsButton"));
  wait(0.5);
  state().isGameOver = true;  // the fall that landed as the pause began
  engine.input().back_key();
  wait(1.0);
  EXPECT_FALSE(shown(controller().panels.credits)) << "the back key closes the menu";
  engine.input().back_key();
  wait(2.5);
  EXPECT_FALSE(state().isPaused) << "and resumes";
  EXPECT_TRUE(shown(controller().panels.gameOver)) << "the lost level shows its panel";
}

// Found by the input monkey: a hint taken from the top bar in the moment of a fall brought the
// fallen character back, and a second later the game-over panel came up over the level played on.
TEST_F(MenusTest, AHintTakenAsACharacterFallsCallsTheGameOverPanelOff) {
  open_level();
  walk_off_the_board();
  ASSERT_TRUE(run_until([this] { return controller().isGameOverPanelShowed; }, 2.0)) << "its panel is on the way";
  ASSERT_TRUE(click("HintButton"));
  wait(2.0);
  EXPECT_FALSE(state().isGameOver);
  EXPECT_TRUE(state().isHintMode);
  EXPECT_FALSE(shown(controller().panels.gameOver)) << "no game-over panel over a level played on";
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

TEST_F(MenusTest, TheLanguageButtonGoesThroughAllElevenLanguagesAndBack) {
  open_level();
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[0]);
  const char* cycle[] = {"Spanish",  "Portuguese", "Russian", "French", "German", "Italian",
                         "Japanese", "Korean",     "Chinese", "Arabic", "English"};
  const char* names[] = {"Español", "Português", "Русский", "Français", "Deutsch", "Italiano",
                         "日本語",  "한국어",    "中文",    "العربية",  "English"};
  for (std::size_t i = 0; i < std::size(cycle); ++i) {
    SCOPED_TRACE(cycle[i]);
    ASSERT_TRUE(click(game::kLanguageButton));
    EXPECT_EQ(state().language, std::optional<std::string>(cycle[i]));
    EXPECT_EQ(engine.text().language(), cycle[i]);
    EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[(i + 1) % game::kFlagPictures.size()]);
    host.run_frames(1);
    EXPECT_EQ(world().find("LanguageButtonCaption")->get_component<platform::Text>()->text(),
              engine.text().is_right_to_left() ? platform::prepare_rtl(names[i]) : std::string(names[i]))
        << "labels follow the language";
  }
}

TEST_F(MenusTest, ALanguageOutsideTheCycleShowsTheEnglishFlagAndTheButtonGoesToEnglish) {
  open_level([](game::GameAA& aa) { aa.language = "Klingon"; });
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[0]);
  ASSERT_TRUE(click(game::kLanguageButton));
  EXPECT_EQ(state().language, std::optional<std::string>("English"));
}

TEST_F(MenusTest, TheSettingsShowTheFlagOfAnyOfTheElevenLanguages) {
  open_level([](game::GameAA& aa) { aa.language = "Korean"; });
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[8]);
  ASSERT_TRUE(click(game::kLanguageButton));
  EXPECT_EQ(state().language, std::optional<std::string>("Chinese"));
}

TEST_F(MenusTest, WithNoLanguageTheButtonGoesToEnglish) {
  open_level([](game::GameAA& aa) { aa.language.reset(); });
  open_settings();
  EXPECT_EQ(picture(game::kLanguageButton), game::kFlagPictures[0]);
  ASSERT_TRUE(click(game::kLanguageButton));
  EXPECT_EQ(state().language, std::optional<std::string>("English"));
}

TEST_F(MenusTest, WithoutAStorePageThePausePanelOffersNoRatingAndClosesUpItsRow) {
  open_level();
  ASSERT_TRUE(click("PauseButton"));
  wait(0.5);
  EXPECT_FALSE(controller().buttons.review->object().active_in_hierarchy());
  const auto x = [this](const game::ButtonRef& b) {
    return b->object().get_component<platform::RectTransform>()->anchored_position().x;
  };
  EXPECT_FLOAT_EQ(x(controller().buttons.credits), 0.0f) << "the three left stand round the middle";
  EXPECT_FLOAT_EQ(x(controller().buttons.settings), -x(controller().buttons.reset));
}

TEST_F(MenusTest, TheRatePanelSendsAPlayerWhoLikesTheGameToItsStorePage) {
  platform::Settings settings(engine.world());
  ASSERT_TRUE(settings.load_text(R"({"store": {"page": "https://example.org/zada-revu"}})", "settings.json"));
  std::vector<std::string> opened;
  engine.device().set_url_launcher([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  open_level();
  ASSERT_TRUE(click("PauseButton"));
  wait(0.5);
  ASSERT_TRUE(click("ReviewButton"));
  wait(0.5);
  ASSERT_TRUE(shown(controller().panels.rate));
  ASSERT_TRUE(click("RateGameButton"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/zada-revu"});
  wait(1.0);
  EXPECT_FALSE(state().isPaused) << "the panel closed, back to the game";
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
