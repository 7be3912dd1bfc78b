// The keys of the whole game in a real window (under Xvfb): moves, undo, restart, hint, the next
// level from the win panel, the back key and Enter on the focused button, the back key on the
// reset confirmation, Tab and Enter from the pause to the settings' controls panel, and a gamepad
// (SDL's virtual one) that pauses and resumes. Each key and button goes in as a window event and
// through the window's own handling. Also the window a software renderer keeps, and a first
// frame drawn before the scene's shaders were built all at once.
#include "../level/SceneFixture.h"

#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"
#include "game/state/LevelFile.h"
#include "game/view/WindowScene.h"
#include "platform/host/Engine.h"
#include "platform/host/SdlHost.h"
#include "platform/host/VirtualGamepad.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Texture.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace {

using game::GameManager;
using game::LevelSession;

class KeysTest : public scene_test::SceneFixture {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  // The short last level of the fixture catalogue (won by Right Right Down), in a small window.
  void SetUp() override {
    SceneFixture::SetUp();
    platform::log::set_stderr(false);
    game::LevelCatalogue catalogue = game::read_level_catalogue(scene_test::catalogue());
    ASSERT_TRUE(catalogue) << catalogue.error;
    game::GameAA base;
    base.levels = std::move(catalogue.levels);
    base.currentLevelID = 2;
    base.availableHints = 3;
    base.language = "English";
    game::unlock_through(base, 2);
    save(base);
    game::LevelSessionOptions options;
    options.saveFolder = dir;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    session = std::make_unique<LevelSession>(options);
    meshes = std::make_unique<platform::MeshLibrary>(session->world());
    textures = std::make_unique<platform::TextureLibrary>(session->world());
    host = std::make_unique<platform::SdlHost>(session->engine(), *meshes, *textures);
    platform::WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.vsync = false;
    ASSERT_TRUE(host->open(window)) << "no display: run under xvfb-run";
    host->set_fixed_step(session->step_seconds());
    session->set_stepper([this] { host->step(); });
    ASSERT_TRUE(session->enter(game::current_level_scene(base)));
  }
  void TearDown() override {
    session->set_stepper({});
    host.reset();
    textures.reset();
    meshes.reset();
    session.reset();
    platform::log::set_stderr(true);
    SceneFixture::TearDown();
  }

  // Presses the keys one after another, letting each play out.
  void keys(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      ASSERT_TRUE(host->press_key(name)) << name;
      session->wait(0.8);
      session->follow();
    }
  }
  const game::GameAA& state() const { return GameManager::AA(); }
  game::LevelsManager& controller() { return *session->controller(); }
  bool shown(const platform::ObjRef& panel) const { return panel.get() && panel.get()->active_in_hierarchy(); }

  // Closes the window and opens another one for the same level.
  void reopen(bool scene_shaders_after_first_frame) {
    host.reset();
    host = std::make_unique<platform::SdlHost>(session->engine(), *meshes, *textures);
    platform::WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.vsync = false;
    window.scene_shaders_after_first_frame = scene_shaders_after_first_frame;
    ASSERT_TRUE(host->open(window));
    host->set_fixed_step(session->step_seconds());
  }

  std::unique_ptr<LevelSession> session;
  std::unique_ptr<platform::MeshLibrary> meshes;
  std::unique_ptr<platform::TextureLibrary> textures;
  std::unique_ptr<platform::SdlHost> host;
};

// The window is first made hidden and without multisampling to learn the renderer: a software
// one keeps that window, which must then be on screen.
TEST_F(KeysTest, ASoftwareRendererKeepsAShownWindowWithoutMultisampling) {
  EXPECT_EQ(host->msaa_samples(), 0);
  EXPECT_TRUE(host->window_shown());
}

// The window ids start again once a window host has closed; what the closed window's going left
// in the event queue (hidden, focus lost) must not reach the next window, whose level would pause.
TEST_F(KeysTest, AWindowOpenedAfterAnotherClosedTakesNoneOfItsLastEvents) {
  reopen(false);
  int focus_lost = 0;
  platform::Input& input = session->engine().input();
  const auto listening = input.listen(input.focus_changed, [&focus_lost](bool has_focus) {
    if (!has_focus) ++focus_lost;
  });
  for (int i = 0; i < 10; ++i) host->step();
  EXPECT_EQ(focus_lost, 0);
  EXPECT_FALSE(state().isPaused);
}

// The whole game builds the scene's shaders after its first frame, which is the intro; a first
// frame that shows a level all the same draws it whole, and the next step builds the rest without
// a refusal.
TEST_F(KeysTest, AFirstFrameBeforeTheSceneShadersAreBuiltDrawsTheLevelWhole) {
  // The level as the window game dresses it, lit with shadows.
  GameManager::AA().supportsShadow = true;
  GameManager::AA().shadowOnOff = true;
  session->engine().scenes().register_scene("WindowLevel", 90,
                                            [](platform::World& w) { game::window::build_window_scene(w); });
  session->engine().scenes().load("WindowLevel");
  for (int i = 0; i < 60; ++i) host->step();  // until the board has come in and rests
  // The scenery's particles come and go from frame to frame: without them both frames show the same.
  std::vector<platform::GameObject*> roots;
  std::vector<platform::ParticleEmitter*> emitters;
  session->world().roots(roots);
  for (platform::GameObject* root : roots) root->get_components_in_children(emitters);
  for (platform::ParticleEmitter* emitter : emitters) emitter->object().set_active(false);
  reopen(false);
  host->step();
  const platform::FrameStats built_at_open = host->scene_stats();
  ASSERT_GT(built_at_open.draw_calls, 0);
  ASSERT_TRUE(built_at_open.shadows);
  reopen(true);
  host->step();
  EXPECT_EQ(host->scene_stats().draw_calls, built_at_open.draw_calls);
  EXPECT_EQ(host->scene_stats().triangles, built_at_open.triangles);
  EXPECT_TRUE(host->scene_stats().shadows);
  EXPECT_TRUE(host->scene_stats().shadow_map_drawn);
  EXPECT_TRUE(host->step());
  EXPECT_FALSE(host->shaders_refused());
}

TEST_F(KeysTest, MovesUndoRedoRestartAndHintAnswerTheirKeys) {
  keys({"D"});
  EXPECT_EQ(state().moves, 1) << "D is the move Right";
  keys({"U"});
  EXPECT_EQ(state().moves, 0) << "U takes it back";
  keys({"D", "Backspace"});
  EXPECT_EQ(state().moves, 0) << "so does Backspace";
  keys({"D", "R"});
  EXPECT_EQ(state().moves, 0);
  EXPECT_EQ(controller().gameRestarts, 1) << "R restarts in place";
  keys({"D", "U", "Y"});
  EXPECT_EQ(state().moves, 1) << "Y plays the move taken back again";
  keys({"U"});
  const int hints = state().availableHints;
  keys({"H"});
  EXPECT_FALSE(state().isHintMode) << "H asks for the hint from here: the hand points, nothing is played";
  EXPECT_EQ(state().moves, 0);
  EXPECT_EQ(state().availableHints, hints - 1);
  ASSERT_TRUE(session->click("hint"));  // the hint that walks the stored solution
  EXPECT_TRUE(state().isHintMode);
  keys({"D", "U"});
  EXPECT_EQ(state().moves, 1) << "the undo button is off in hint mode, and so is its key";
}

TEST_F(KeysTest, NextOnTheWinPanelAndNothingElsewhere) {
  keys({"N"});
  EXPECT_EQ(session->scene(), "Level3") << "no win panel, no next level";
  keys({"D", "D", "S"});
  ASSERT_TRUE(shown(controller().panels.win));
  keys({"N"});
  EXPECT_EQ(session->scene(), "Final");
}

TEST_F(KeysTest, EscapeIsTheBackKeyAndEnterPressesTheFocusedButton) {
  keys({"Escape"});
  EXPECT_TRUE(state().isPaused);
  EXPECT_TRUE(shown(controller().panels.pause));
  keys({"Return"});
  EXPECT_FALSE(state().isPaused) << "Resume has the focus on the pause panel";
  keys({"Escape", "Escape"});
  EXPECT_FALSE(state().isPaused);
}

TEST_F(KeysTest, TheBackKeyOnTheResetConfirmationCancelsItAndGivesTheBoardBack) {
  keys({"Escape"});
  ASSERT_TRUE(session->click("reset"));
  ASSERT_TRUE(shown(controller().panels.resetProgress));
  keys({"D"});
  EXPECT_EQ(state().moves, 0) << "no move under the confirmation";
  keys({"Escape"});
  EXPECT_FALSE(shown(controller().panels.resetProgress));
  EXPECT_FALSE(state().isPaused);
  EXPECT_EQ(state().levelProps.size(), 3u) << "the progress stays";
  keys({"D"});
  EXPECT_EQ(state().moves, 1) << "and the board plays again";

  // Enter on the confirmation is its Cancel too: the safe choice has the focus.
  keys({"Escape"});
  ASSERT_TRUE(session->click("reset"));
  keys({"Return"});
  EXPECT_FALSE(shown(controller().panels.resetProgress));
  EXPECT_EQ(state().currentLevelID, 2);
  EXPECT_EQ(state().levelProps.size(), 3u);
}

TEST_F(KeysTest, TabAndEnterGoFromThePauseThroughTheSettingsToTheControlsPanel) {
  keys({"Escape"});
  ASSERT_TRUE(shown(controller().panels.pause));
  // Resume has the focus; Tab walks the pause panel's buttons in order until the settings.
  for (int i = 0; i < 8 && !(session->focused() == std::optional<std::string>("SettingsButton")); ++i) keys({"Tab"});
  ASSERT_EQ(session->focused(), "SettingsButton");
  keys({"Return"});
  ASSERT_TRUE(shown(controller().panels.settings));
  for (int i = 0; i < 12 && !(session->focused() == std::optional<std::string>("ControlsButton")); ++i) keys({"Tab"});
  ASSERT_EQ(session->focused(), "ControlsButton");
  keys({"Return"});
  EXPECT_TRUE(shown(controller().panels.controls));
  EXPECT_EQ(session->focused(), "Keys.moveUp");
  keys({"Escape"});
  EXPECT_FALSE(shown(controller().panels.controls));
  EXPECT_TRUE(shown(controller().panels.settings));
}

TEST_F(KeysTest, AGamepadPausesWithStartAndResumesWithA) {
  platform::VirtualGamepad pad;
  ASSERT_TRUE(pad.attached()) << pad.error();
  session->wait(0.2);  // the window sees the gamepad come
  const auto press = [&](std::string_view button) {
    ASSERT_TRUE(pad.set(button, true)) << button;
    session->wait(0.1);
    ASSERT_TRUE(pad.set(button, false)) << button;
    session->wait(0.8);
  };
  press("start");
  EXPECT_TRUE(state().isPaused);
  EXPECT_TRUE(shown(controller().panels.pause));
  press("a");
  EXPECT_FALSE(state().isPaused) << "A pressed Resume, which had the focus";
}

}  // namespace
