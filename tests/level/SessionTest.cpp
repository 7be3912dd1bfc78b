// The level scenes in-process through the level session, for what the simulator's JSON does not
// show: the start-up's timing and view, slides in real time while paused, a scene change that
// ignores the back key and focus, the video-offer panel, the mends (played time of this scene only,
// the dialog flag cleared), the online seams, and buttons wired to the board.
#include "SceneFixture.h"

#include "game/level/FinalManager.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"
#include "game/level/PanelStack.h"
#include "game/level/UiKit.h"
#include "game/services/AdsManager.h"
#include "game/services/GPSManager.h"
#include "game/services/NotificationManager.h"
#include "game/startup/StartupScenes.h"
#include "game/startup/StreamVideo.h"
#include "game/startup/UIAnimation.h"
#include "game/state/GuestPlay.h"
#include "game/view/BoardFraming.h"
#include "platform/host/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>

namespace {

using game::GameAA;
using game::GameManager;
using game::LevelSession;
using game::LevelsManager;
using scene_test::SceneFixture;

// Every test opens a session through open(), which saves a prepared game and starts a LevelSession
// on it, then drives that session by swipes, clicks and waits and reads the result from the live
// controller, the shared GameManager record or the captured log. A second open() in the same test
// replaces the session. Time moves when the test runs frames or waits, so the order and length of
// the waits are part of what is tested.
class SessionTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    platform::log::set_stderr(false);
  }
  // The session goes first, while the fixture beneath it is still set up. The video flag and the
  // two user ids are static and outlive the session, so without these resets one test's signed-in
  // player or ready video would show up in the next.
  void TearDown() override {
    session.reset();
    game::AdsManager::isAdAvailable = false;
    game::GPSManager::accountUserId.reset();
    game::GPSManager::localUserId.reset();
    platform::log::set_stderr(true);
    SceneFixture::TearDown();
  }

  // Saves `base` with the fixture catalogue and level `level` current, opens a session on it and,
  // unless told not to, enters the level's scene.
  LevelSession& open(int level, GameAA base = {}, game::LevelSceneHooks hooks = {}, double fps = 60.0,
                     bool enter = true, std::string_view cat = "scene") {
    // The levels come from the named fixture folder, and a read error is reported here instead of
    // surfacing later as a missing level.
    game::LevelCatalogue catalogue = game::read_level_catalogue(scene_test::catalogue(cat));
    EXPECT_TRUE(catalogue) << catalogue.error;
    base.levels = std::move(catalogue.levels);
    base.currentLevelID = level;
    // Must come before the save: it fills in the records up to `level`, so that the level opened
    // is one the player may play. Level 2 gives records 0, 1 and 2.
    game::unlock_through(base, level);
    save(base);
    game::LevelSessionOptions options;
    options.saveFolder = dir;
    options.hooks = std::move(hooks);
    options.fps = fps;
    session = std::make_unique<LevelSession>(options);
    // The id counts from zero and the scene names from one, so level 2 is entered as scene
    // "Level3".
    const std::string scene = game::current_level_scene(base);
    // enter() brings the scene to where it can be played. With `enter` false the scene is just
    // loaded and no frame is run, which lets a test watch the start-up itself or read the scene's
    // values before the level changes them.
    if (enter) {
      EXPECT_TRUE(session->enter(scene));
    } else {
      session->engine().scenes().load(scene);
    }
    return *session;
  }
  // Needs an open session whose current scene has a level controller. A scene change brings a new
  // controller, so a reference taken earlier must not be used afterwards; call this again instead.
  LevelsManager& controller() { return *session->controller(); }
  static platform::Vec2 at(const platform::GameObject& o) { return {o.local_position().x, o.local_position().y}; }

  platform::LogCapture log;
  std::unique_ptr<LevelSession> session;
};

// The scene is loaded but not entered, so the waits count from its first frame. The bars are due
// at 2 s: absent at about 1.9 s, there at about 2.1 s. The banner is due at 3 s, slides out at 8 s
// and is hidden at 10 s.
TEST_F(SessionTest, TheBarsComeAfterTheInitialDelayAndTheBannerASecondLater) {
  LevelSession& s = open(2, {}, {}, 60.0, false);
  s.run_frames(1);
  LevelsManager& c = controller();
  // Reads an empty reference as not shown, so a panel that does not exist fails the check instead
  // of crashing the test.
  const auto shown = [](const platform::ObjRef& p) { return p.get() && p.get()->active_self(); };
  s.wait(1.9);
  EXPECT_FALSE(shown(c.panels.top));
  EXPECT_FALSE(c.IsStarted());
  s.wait(0.2);
  EXPECT_TRUE(shown(c.panels.top));
  EXPECT_TRUE(shown(c.panels.bottom));
  EXPECT_TRUE(c.IsStarted());
  EXPECT_FALSE(shown(c.panels.stageLevel));
  s.wait(1.0);
  EXPECT_TRUE(shown(c.panels.stageLevel)) << "the stage banner, a second after the bars";
  // Brings the clock to about 9.6 s, after the slide out at 8 s but before the hiding at 10 s. The
  // 0.6 s wait further down then passes 10 s.
  s.wait(6.5);
  EXPECT_TRUE(shown(c.panels.stageLevel)) << "slid out after 5 s, still shown for 2 s more";
  s.wait(0.6);
  EXPECT_FALSE(shown(c.panels.stageLevel));
  EXPECT_EQ(c.labels.levelName->text(), "Level 3");
  EXPECT_EQ(c.labels.version->text(), "v" + std::string(platform::Device::version()));
}

// The restart comes while the first banner's hiding is still pending, about 1.5 s away. If that
// step survived, it would hide the second banner, which comes in 1 s after the restart.
TEST_F(SessionTest, ARestartInPlaceCancelsTheBannersStepsAndShowsItAgain) {
  LevelSession& s = open(2);
  LevelsManager& c = controller();
  const auto shown = [&c] { return c.panels.stageLevel->active_self(); };
  s.wait(6.5);  // the banner came in a second after the bars and is on its way out
  ASSERT_TRUE(shown());
  ASSERT_TRUE(c.is_invoking("HideStagePanel"));
  c.Restart(true);
  EXPECT_FALSE(shown()) << "hidden at once";
  EXPECT_FALSE(c.is_invoking("HideStagePanel")) << "its pending steps are dropped";
  s.wait(0.9);
  EXPECT_FALSE(shown());
  s.wait(0.2);
  EXPECT_TRUE(shown()) << "and shown again a second later";
  // Now about 3.1 s after the restart: well past the moment of the old hiding and well before the
  // new banner's own, 7 s after it came in.
  s.wait(2.0);
  EXPECT_TRUE(shown()) << "the dropped hide does not come";
  EXPECT_EQ(c.gameRestarts, 1);
}

// Level 0 of this catalogue carries its own fog, field of view and camera position, and each must
// replace what the scene brought. The device supports shadows but the player's setting is off, and
// the setting decides.
TEST_F(SessionTest, TheLevelSetsTheViewAndTheShadowSettingsTheLight) {
  GameAA base;
  base.supportsShadow = true;
  base.shadowOnOff = false;
  LevelSession& s = open(0, base, {}, 60.0, true, "scene_view");
  const platform::RenderSettings& render = s.engine().render();
  EXPECT_FLOAT_EQ(render.fog().start, 5.0f);
  EXPECT_FLOAT_EQ(render.fog().end, 9.0f);
  const platform::Camera* camera = render.main_camera();
  ASSERT_TRUE(camera);
  EXPECT_FLOAT_EQ(camera->field_of_view(), 30.0f) << "the level's field of view wins over the screen's";
  // The level's position is applied to the camera's parent, not to the camera itself, so it is the
  // parent that is compared.
  EXPECT_EQ(camera->object().parent()->local_position(), platform::Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(s.world().find_with_tag("Light")->get_component<platform::Light>()->casts_shadows());
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Aspect Ratio: 1.77"));
}

// Opened without entering, so that the scene's own camera position and fog can be read after one
// frame and compared once the start-up is over.
TEST_F(SessionTest, ALevelWithoutViewValuesKeepsTheScenesAndTheScreenChoosesTheFieldOfView) {
  GameAA base;
  base.supportsShadow = true;
  LevelSession& s = open(1, base, {}, 60.0, false, "scene_view");
  s.run_frames(1);
  const platform::Vec3 rig = s.engine().render().main_camera()->object().parent()->local_position();
  const float fogStart = s.engine().render().fog().start;
  // Long enough for the bars to arrive at 2 s. The free rectangle below is what they leave of the
  // screen, so it has to be read after that.
  s.wait(2.5);
  const platform::Camera* camera = s.engine().render().main_camera();
  EXPECT_LT(camera->field_of_view(), 30.0f) << "the scene's 30° gives way to what the board needs on this screen";
  const auto board = game::projected_bounds(*camera, game::framed_board_points(*CurrentLevel(GameManager::AA())));
  ASSERT_TRUE(board);
  // The board's projected bounds and this rectangle are compared on the screen, with one unit of
  // slack on each side for rounding.
  const platform::Rect free = s.engine().ui().free_rect();
  EXPECT_TRUE(board->min.x >= free.min.x - 1.0f && board->min.y >= free.min.y - 1.0f &&
              board->max.x <= free.max.x + 1.0f && board->max.y <= free.max.y + 1.0f)
      << "the board is framed between the bars";
  EXPECT_EQ(camera->object().parent()->local_position(), rig);
  EXPECT_FLOAT_EQ(s.engine().render().fog().start, fogStart);
  EXPECT_TRUE(s.world().find_with_tag("Light")->get_component<platform::Light>()->casts_shadows());
}

// A pause stops the game clock, so a slide that ran on game time would never finish and the pause
// panel would not arrive.
TEST_F(SessionTest, PausedPanelsSlideInRealTimeWhileGameTimeStandsStill) {
  LevelSession& s = open(2);
  ASSERT_TRUE(s.click("pause"));
  LevelsManager& c = controller();
  const double paused_at = s.world().clock().game_time();
  const game::UIAnimation* pause = c.panels.pause->get_component<game::UIAnimation>();
  ASSERT_TRUE(pause);
  EXPECT_EQ(at(pause->object()), pause->MoveInPosition) << "in place although no game time passed";
  // The animation sits on a child of the top panel, unlike the pause panel's, which is on the
  // panel itself.
  const game::UIAnimation* top = c.panels.top->get_component_in_children<game::UIAnimation>();
  EXPECT_EQ(at(top->object()), top->MoveOutPosition) << "the top bar has left the screen";
  // A full second of waiting must leave the game clock exactly where it was. After the resume it
  // has to run on from that value.
  s.wait(1.0);
  EXPECT_DOUBLE_EQ(s.world().clock().game_time(), paused_at);
  EXPECT_TRUE(s.click("resume"));
  EXPECT_EQ(at(top->object()), top->MoveInPosition);
  EXPECT_GT(s.world().clock().game_time(), paused_at);
}

// Both the back key and a loss of focus would normally pause the game. During a scene change
// neither may do so, and the loading panel has to stay up.
TEST_F(SessionTest, ASceneChangeIgnoresTheBackKeyAndFocusAndIsSilentAtTheEnd) {
  LevelSession& s = open(0);
  LevelsManager& c = controller();
  c.LoadNextLevel();
  ASSERT_TRUE(c.isLoading);
  s.engine().input().back_key();
  s.run_frames(2);
  s.engine().input().focus(false);
  s.run_frames(2);
  EXPECT_FALSE(GameManager::AA().isPaused);
  EXPECT_TRUE(c.panels.loading->active_self());
  // Reaches the stretch just before the change, where the sound flag is off in the live record and
  // the master volume is zero. The flag must not be saved in that state, because the next scene
  // takes its sound setting from the save.
  s.wait(1.1);
  EXPECT_FALSE(GameManager::AA().sfxOnOff) << "the last second is silent";
  EXPECT_FLOAT_EQ(s.engine().audio().master_volume(), 0.0f);
  // Waiting for the scene's name as well as ready() makes sure that the new scene answers. `c`
  // belongs to the old scene and is not used from here on.
  ASSERT_TRUE(s.run_until([&s] { return s.scene() == "Level2" && s.ready(); }, 10.0));
  EXPECT_TRUE(GameManager::AA().sfxOnOff) << "the new scene loads the saved setting";
  EXPECT_EQ(GameManager::AA().currentLevelID, 1);
}

// One move and three restarts bring up the hint offer, and with a video ready the video offer
// opens beside it.
TEST_F(SessionTest, TheVideoOfferComesWithTheHintOfferAndTheBackKeyClosesIt) {
  LevelSession& s = open(2);
  // The scene's video manager starts with no video ready (there are no video sources here).
  EXPECT_FALSE(game::AdsManager::isAdAvailable);
  // Has to follow open(), because the scene's start sets the flag to false again.
  game::AdsManager::isAdAvailable = true;
  s.swipe(game::MoveDir::Right);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.click("restart"));
  LevelsManager& c = controller();
  EXPECT_TRUE(c.panels.hint->active_self());
  EXPECT_TRUE(c.panels.ad->active_self());
  EXPECT_FALSE(c.buttons.adClose->object().active_self()) << "offered inside the hint offer, without its close";
  // Side by side, both offers stay bright and in reach, of a finger and of the keyboard's focus.
  const game::PanelStack* stack = game::level_panel_stack(s.world());
  ASSERT_TRUE(stack);
  // The two buttons are checked in two ways: they must be among those the keyboard can focus, and
  // a touch at their centre must reach them. A shade lying over a button would take that touch
  // instead.
  const std::vector<platform::Button*> focus = stack->focus_buttons();
  for (platform::Button* b : {c.buttons.hintClose.get(), c.buttons.adWatch.get()}) {
    ASSERT_TRUE(b);
    EXPECT_NE(std::find(focus.begin(), focus.end(), b), focus.end()) << b->object().name();
    const auto rect = s.engine().ui().screen_rect(b->object());
    ASSERT_TRUE(rect);
    EXPECT_EQ(s.engine().ui().hit_selectable(rect->center()), b) << b->object().name() << " is under the shade";
  }
  s.back();
  EXPECT_FALSE(c.panels.hint->active_self());
  // The count of restarts that led to the offer has started over, so the next restart does not
  // bring the offer straight back.
  EXPECT_EQ(c.gameRestarts, 0);

  // Shown on its own, the back key closes it and the bars come back.
  c.panels.ad->set_active(true);
  s.back();
  EXPECT_FALSE(c.panels.ad->active_self());
  EXPECT_TRUE(c.panels.top->active_self());
  const std::vector<std::string> sounds = s.sounds();
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), "Click"), 1);
}

// Two restarts are clicked through, and the third is pressed directly so that almost no time
// passes before the reset. The offer is then still pending when the scene change begins.
TEST_F(SessionTest, AHintOfferDueWhenTheProgressIsResetDoesNotHoldUpTheSceneChange) {
  LevelSession& s = open(2);
  s.swipe(game::MoveDir::Right);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(s.click("restart"));
  LevelsManager& c = controller();
  // The third restart sets the hint offer for half a second later; the reset comes first.
  ASSERT_TRUE(s.engine().ui().press_where_shown(*c.buttons.restart.get()));
  // Two frames are about 0.03 s, enough for the press to be handled and far short of the half
  // second after which the offer opens.
  s.run_frames(2);
  // This reference reads as empty once the old controller is gone. The wait below needs it because
  // ready() alone could still be answered by the old scene.
  const platform::ObjRef before = c.object().ref();
  c.ResetProgress();
  ASSERT_TRUE(s.run_until([&] { return !before.get() && s.ready(); }, 10.0)) << "still on the loading screen";
  EXPECT_FALSE(GameManager::AA().isPaused);
}

// Two levels are won one after the other in one session, and the saved total may grow by no more
// than each scene's own time on the game clock.
TEST_F(SessionTest, PlayedTimeGrowsByEachWonScenesOwnTime) {
  LevelSession& s = open(1);
  s.wait(3.0);
  for (int i = 0; i < 12; ++i) s.swipe(game::MoveDir::Right);
  ASSERT_TRUE(controller().isWinPanelShowed);
  const double start1 = controller().SceneStartTime();
  const float first = GameManager::AA().playedTime;
  EXPECT_GT(first, 3.0f);
  // The played time cannot exceed the time since this scene started. The small slack is for the
  // float total being compared with the clock's double.
  EXPECT_LE(first, s.world().clock().game_time() - start1 + 1e-3);

  ASSERT_TRUE(s.click("next"));
  ASSERT_EQ(s.scene(), "Level3");
  for (game::MoveDir d : {game::MoveDir::Right, game::MoveDir::Right, game::MoveDir::Down}) s.swipe(d);
  ASSERT_TRUE(controller().isWinPanelShowed);
  const float second = GameManager::AA().playedTime - first;
  EXPECT_GT(second, 0.0f);
  EXPECT_LE(second, s.world().clock().game_time() - controller().SceneStartTime() + 1e-3);
  // The clock runs on across scenes. Suppose the first win added 10 s and the second came at 25 s:
  // adding the whole clock would give 35, more than the clock shows, while adding the scene's own
  // time stays below it.
  EXPECT_LT(GameManager::AA().playedTime, s.world().clock().game_time())
      << "the first scene's time is not counted again";
}

// No line is on screen after loading, so a flag left set in the save would hold back the
// characters with nothing for the player to dismiss.
TEST_F(SessionTest, ALevelStartsWithNoStoryLineOnScreen) {
  GameAA base;
  base.isDialogOn = true;  // saved while a line was shown
  LevelSession& s = open(2, base);
  EXPECT_FALSE(GameManager::AA().isDialogOn);
  EXPECT_TRUE(s.swipe(game::MoveDir::Right)) << "the characters step";
}

TEST_F(SessionTest, TheLevelStartNotifiesWhereANotificationServiceExists) {
  game::LevelSceneHooks hooks;
  // The hook adds the service to the scene's world, so it is there when the level start looks for
  // it. The start must then send exactly one notification.
  hooks.dress = [](platform::World& w) { w.create("Notifications").add_component<game::NotificationManager>(); };
  open(2, {}, hooks);
  const game::NotificationManager* notices = game::NotificationManager::instance.get();
  ASSERT_TRUE(notices);
  EXPECT_EQ(notices->sent(), 1);
  EXPECT_EQ(notices->last().title, "Test Message");
  EXPECT_EQ(notices->last().text, "Current Level: 2") << "the zero-based id";
  EXPECT_EQ(notices->last().icon_small, "icon_small");
  EXPECT_EQ(notices->last().icon_large, "icon_large");
  EXPECT_EQ(notices->last().time, 0);
}

// The same losing move and restart are played twice, first signed out and then signed in. The log
// gathers from the start of the test, so the check that nothing was attempted has to come before
// the ids are set.
TEST_F(SessionTest, TheCloudCopyIsAttemptedOnEveryChangeOnlyWhenSignedIn) {
  LevelSession& s = open(2);
  s.swipe(game::MoveDir::Left);
  s.wait(1.2);
  s.click("goRestart");
  EXPECT_FALSE(log.contains("cloud copy"));
  // Signing in is no more than setting these two static ids here; TearDown clears them.
  game::GPSManager::accountUserId = "user";
  game::GPSManager::localUserId = "player";
  s.swipe(game::MoveDir::Left);
  s.wait(1.2);
  s.click("goRestart");
  EXPECT_TRUE(log.contains("cloud copy"));
}

// A failed change has to leave the controller as it was: not loading, with its bars up, so that
// play goes on. The loading flag matters most, since a change in progress ignores the back key.
TEST_F(SessionTest, AChangeToASceneThatDoesNotExistLeavesThePlayerInTheLevel) {
  open(2);
  LevelsManager& c = controller();
  c.LoadScene(std::string("Nowhere"));
  EXPECT_FALSE(c.isLoading);
  EXPECT_TRUE(c.panels.top->active_self());
  EXPECT_TRUE(log.contains(platform::LogLevel::Error, "no scene named \"Nowhere\""));
}

// click() returns false when the button does not take the press, and that is how the refused undo
// and hint are told from the accepted ones.
TEST_F(SessionTest, UndoAndHintButtonsFollowTheMovesAndHintMode) {
  GameAA base;
  base.availableHints = 3;
  LevelSession& s = open(2, base);
  EXPECT_FALSE(s.click("undo")) << "nothing to take back";
  s.swipe(game::MoveDir::Right);
  EXPECT_TRUE(s.click("undo"));
  EXPECT_EQ(GameManager::AA().moves, 0);
  s.swipe(game::MoveDir::Right);
  EXPECT_TRUE(s.click("hint")) << "a hint from the bar";
  EXPECT_TRUE(GameManager::AA().isHintMode);
  EXPECT_EQ(GameManager::AA().moves, 0) << "the board went back to its start";
  // The hint taken is paid for from the three the player had.
  EXPECT_EQ(GameManager::AA().availableHints, 2);
  // Right is the first move of this level's solution, so it is accepted in hint mode. With a move
  // now made, the undo is refused because of the mode and not for want of a move.
  s.swipe(game::MoveDir::Right);
  EXPECT_FALSE(s.click("undo")) << "no undo in hint mode";
  EXPECT_FALSE(s.click("hint")) << "nor a second hint";
  EXPECT_EQ(controller().buttons.hint->image()->picture(), controller().icons.hintOff);
}

// The heading is what follows the dash in the level's name. With nothing after the dash, or no
// dash at all, it falls back to the level's number.
TEST_F(SessionTest, AGuestLevelIsHeadedByItsTitleOrElseByItsNumber) {
  struct Case {
    const char* name;
    const char* heading;
    float size;  // of the top bar's heading: a long title is drawn smaller to keep to its line
  };
  // The size falls as the title grows: "Castle" keeps the full title size, "Castle of Echoes" is
  // drawn at 44, and the longest title here gets the caption size.
  const Case cases[] = {{"Level1-Castle", "Castle", game::ui::kTitleSize},
                        {"Level1-Castle of Echoes", "Castle of Echoes", 44.0f},
                        {"Level1-The long road over the hills and far away",
                         "The long road over the hills and far away", game::ui::kCaptionSize},
                        {"Level1-", "Level 1", game::ui::kTitleSize},
                        {"Level1", "Level 1", game::ui::kTitleSize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(2);
    // A copy of the player's current level, id 2, under another name. The fallback still reads
    // "Level 1", so the heading does not come from the id of the level copied.
    game::Level guest = *game::CurrentLevel(GameManager::AA());
    guest.name = c.name;
    game::GuestPlay::Begin(guest, "Level3");
    EXPECT_TRUE(session->enter("Level1"));
    const platform::Text& heading = *controller().labels.levelName.get();
    EXPECT_EQ(heading.text(), c.heading);
    EXPECT_FLOAT_EQ(heading.size, c.size);
    const platform::GameObject* banner = controller().panels.stageLevel->find_descendant("StageBannerText");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->get_component<platform::Text>()->text(), std::string(c.heading) + "  ·  Stage 1");
    const bool ended = game::GuestPlay::End().has_value();  // the player's record back for the next case
    ASSERT_TRUE(ended);
  }
}

// Run at 15 frames a second instead of 60 with shadows on, the level puts up its warning within
// the six seconds waited.
TEST_F(SessionTest, TheWarningsAnswerTurnsShadowsOff) {
  GameAA base;
  base.supportsShadow = true;
  LevelSession& s = open(2, base, {}, 15.0);
  s.wait(6.0);
  LevelsManager& c = controller();
  ASSERT_TRUE(c.panels.warning);
  EXPECT_EQ(GameManager::AA().hints, 16);
  EXPECT_TRUE(s.click("okWarning"));
  EXPECT_FALSE(GameManager::AA().shadowOnOff);
  // The answer must reach the light in the running scene, not just the stored setting.
  EXPECT_FALSE(s.world().find_with_tag("Light")->get_component<platform::Light>()->casts_shadows());
  EXPECT_FALSE(c.panels.warning) << "destroyed: it cannot open again in this scene";
}

// Right, Right, Down wins the last of the three levels, so "next" leads to the closing scene. Its
// button goes back to the level just played with the level list open.
TEST_F(SessionTest, TheClosingScenesButtonLeadsBackThroughTheHitTest) {
  LevelSession& s = open(2);
  for (game::MoveDir d : {game::MoveDir::Right, game::MoveDir::Right, game::MoveDir::Down}) s.swipe(d);
  ASSERT_TRUE(s.click("next"));
  ASSERT_EQ(s.scene(), "Final");
  EXPECT_TRUE(GameManager::AA().sfxOnOff) << "the closing scene loads the save and with it the sound";
  ASSERT_TRUE(s.click("back"));
  EXPECT_EQ(s.scene(), "Level3");
  EXPECT_TRUE(controller().panels.levelSelect->active_self());
  // The request to open the list is an object looked up by name in the world. It must be gone once
  // the list is open, or it could be answered a second time.
  EXPECT_FALSE(s.world().find(LevelsManager::kOpenLevelSelectRequest)) << "the request is used up";
}

TEST_F(SessionTest, TheClosingScenesStoryButtonPlaysTheVideoThenTheFirstLevel) {
  LevelSession& s = open(2);
  game::StartupContent content;
  content.videoDuration = 1.0f;
  // A session does not have the start-up scenes by itself, and without them the story button has
  // nowhere to go, as the next test shows. The one-second video keeps the wait short.
  game::register_startup_scenes(s.engine().scenes(), content);
  for (game::MoveDir d : {game::MoveDir::Right, game::MoveDir::Right, game::MoveDir::Down}) s.swipe(d);
  ASSERT_TRUE(s.click("next"));
  ASSERT_EQ(s.scene(), "Final");
  const platform::GameObject* button = s.world().find("WatchStoryButton");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->get_component<platform::Button>());
  ASSERT_TRUE(s.click("watchStory"));
  ASSERT_EQ(s.scene(), game::kIntroVideoScene);
  EXPECT_FALSE(s.world().find_component<game::FinalManager>());
  // The story: the video, then the text panel, then a touch goes on to the first level.
  s.wait(content.videoDuration + game::StreamVideo::kDefaultTextDuration + 1.5);
  s.tap();
  EXPECT_EQ(s.scene(), "Level1");
  EXPECT_TRUE(s.ready());
  EXPECT_EQ(GameManager::AA().currentLevelID, 0);
  // Read back from the save, not from the live record: the current level must be stored as the
  // first one while the stars won on the third remain.
  const std::optional<GameAA> stored = saved();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->currentLevelID, 0);
  ASSERT_GE(stored->levelProps.size(), 3u);
  EXPECT_GT(stored->levelProps[2].stars, 0) << "the progress stays";
}

// The result of the click is not checked, as what counts is that the scene stays and the log names
// the scene that was not found.
TEST_F(SessionTest, TheStoryButtonStaysWhenThereIsNoStoryScene) {
  LevelSession& s = open(2);
  for (game::MoveDir d : {game::MoveDir::Right, game::MoveDir::Right, game::MoveDir::Down}) s.swipe(d);
  ASSERT_TRUE(s.click("next"));
  s.click("watchStory");
  EXPECT_EQ(s.scene(), "Final");
  EXPECT_TRUE(log.contains("no story scene \"IntroVideo\""));
}

}  // namespace
