// The level editor in a real window (under Xvfb): it opens, a mouse click on the board places the
// palette's tile, the keys come as keys (not swipes) and edit at the cursor, and a click on "Play it"
// enters the level scene; Tab takes the keys to the buttons, whose focus ring Enter presses (Save),
// and Escape gives them back to the board. Every input goes in as a window event and through the
// window's handling.
#include "game/editor/EditorController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/level/LevelSession.h"
#include "game/state/GameAA.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/SdlHost.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Ui.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using game::editor::EditorController;
using game::editor::EditorSession;
using game::editor::Slot;

// Each test runs the editor scene in a real window of its own. The level session owns the engine
// and world, the SDL host draws them and pumps window events, and the session's stepper is the
// host's step, so waiting in a test also moves the window on. Input goes in at the host, and the
// results are read back from the editor controller, the shared draft and the game state.
class EditorWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 450;

  void SetUp() override {
    platform::log::set_stderr(false);
    // The editor session is one object shared by the whole process, so a draft left by an earlier
    // test would show up here. The data folder is set after the reset and before the editor scene
    // is entered.
    EditorSession::current().reset();
    EditorSession::current().set_data_folder(data.path());
    game::LevelSessionOptions options;
    options.saveFolder = save.path();
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    session = std::make_unique<game::LevelSession>(options);
    game::editor::register_editor_scene(session->engine().scenes());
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
    // The editor controller exists only once its scene is entered, so editor() must not be called
    // before this line. The proof is then waited for, so that each test starts with a finished
    // one.
    ASSERT_TRUE(session->enter(std::string(game::kEditorSceneName)));
    ASSERT_TRUE(editor().wait_for_proof());
    session->wait(0.1);
  }
  void TearDown() override {
    // The stepper calls through host, so it has to go before the host does. The rest is released
    // in the reverse order of its construction.
    session->set_stepper({});
    host.reset();
    textures.reset();
    meshes.reset();
    session.reset();
    // The click on "Play it" turns guest play on and fills the global game state; both outlive the
    // session and would leak into the next test.
    game::GuestPlay::End();
    EditorSession::current().reset();
    game::GameManager::AA(game::GameAA{});
    platform::log::set_stderr(true);
  }

  // Looks the controller up on each call instead of keeping a pointer, because a scene change
  // replaces the objects. Call it only while the editor scene is loaded.
  EditorController& editor() { return *session->world().find_component<EditorController>(); }
  // A left click at a screen point (pixels, origin bottom-left), as the window's mouse gives it.
  void click(platform::Vec2 at) {
    host->click_mouse(at);
    session->run_frames(3);
    session->wait(0.1);
  }
  void keys(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // A failed ASSERT leaves only this helper: the remaining keys are not pressed, the test is
      // marked as failed, and its body still goes on.
      ASSERT_TRUE(host->press_key(name)) << name;
      session->run_frames(2);
    }
  }
  game::editor::LevelDraft& draft() { return EditorSession::current().draft(); }

  // Members are destroyed in reverse order, so the folders declared first outlast the session and
  // host that use them.
  zr_test::ScratchFolder save;
  zr_test::ScratchFolder data;
  std::unique_ptr<game::LevelSession> session;
  std::unique_ptr<platform::MeshLibrary> meshes;
  std::unique_ptr<platform::TextureLibrary> textures;
  std::unique_ptr<platform::SdlHost> host;
};

TEST_F(EditorWindowTest, TheEditorOpensWithItsProof) {
  EXPECT_EQ(session->scene(), "Editor");
  ASSERT_TRUE(editor().proof());
  EXPECT_TRUE(editor().proof()->solvable()) << "a new level can be won";
}

TEST_F(EditorWindowTest, AMouseClickOnTheBoardPlacesTheTile) {
  const Slot slot{4, 4};
  // The slot has to start empty, or the tile found at the end might not come from the click.
  ASSERT_TRUE(draft().cell(slot.x, slot.z).empty());
  editor().select(game::editor::Tool::Lift);
  const auto at = editor().board.get()->screen_of(slot);
  ASSERT_TRUE(at);
  click(*at);
  const game::editor::CellRecords c = draft().cell(slot.x, slot.z);
  // The ground record is an index into the level's tiles, negative when the slot has none. It is
  // checked before the cast, since -1 as a size_t would be a huge index.
  ASSERT_GE(c.ground, 0);
  EXPECT_EQ(draft().level().tiles[static_cast<std::size_t>(c.ground)].type, game::TileType::Lift);
}

TEST_F(EditorWindowTest, AMouseDragPaintsEverySlotItCrosses) {
  const std::vector<Slot> row = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  std::vector<platform::Vec2> way;
  for (const Slot s : row) {
    ASSERT_TRUE(draft().cell(s.x, s.z).empty()) << s.x << "," << s.z;
    // One screen point for each slot, so the drag passes (1,1) to (4,1) in order.
    way.push_back(*editor().board.get()->screen_of(s));
  }
  host->drag_mouse(way);
  session->run_frames(3);
  for (const Slot s : row) EXPECT_GE(draft().cell(s.x, s.z).ground, 0) << s.x << "," << s.z << " was crossed";
}

TEST_F(EditorWindowTest, TheKeysEditAtTheCursorAndMoveNoCharacter) {
  const Slot start = editor().cursor();
  // Right adds one to x and Up adds one to z, so a cursor at (2,3) would end at (3,4). The key 5
  // chooses the conveyor and Return places it there.
  keys({"Right", "Up", "5", "Return"});
  const Slot at{start.x + 1, start.z + 1};
  EXPECT_EQ(editor().cursor(), at);
  const game::editor::CellRecords c = draft().cell(at.x, at.z);
  ASSERT_GE(c.ground, 0);
  EXPECT_EQ(game::editor::kind_of(draft().level().tiles[static_cast<std::size_t>(c.ground)]).tool,
            game::editor::Tool::Conveyor);
  keys({"U"});
  EXPECT_TRUE(draft().can_redo()) << "U took the belt back";
  EXPECT_EQ(game::GameManager::AA().moves, 0) << "no key became a swipe";
}

TEST_F(EditorWindowTest, TabTakesTheKeysToTheButtonsWhereEnterSavesAndEscapeGivesThemBack) {
  keys({"Tab"});
  ASSERT_TRUE(editor().keys_on_buttons());
  EXPECT_EQ(session->focused(), std::string(game::editor::kSaveButton));
  const auto* focus = session->world().find_component<platform::FocusNavigator>();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus->ring_shown()) << "the ring stands round Save";
  keys({"Return"});
  EXPECT_TRUE(std::filesystem::exists(data.path() / "levels" / "level 1.json")) << editor().status();
  // Read after saving and before Escape: the Right that follows moves the cursor by one only if
  // the board has the keys again.
  const Slot cursor = editor().cursor();
  keys({"Escape", "Right"});
  EXPECT_EQ(session->scene(), std::string(game::kEditorSceneName)) << "Escape left the buttons, not the editor";
  EXPECT_FALSE(focus->ring_shown());
  EXPECT_EQ(editor().cursor(), (Slot{cursor.x + 1, cursor.z}));
}

TEST_F(EditorWindowTest, AClickOnPlayItEntersTheLevelScene) {
  const auto* ui = session->world().find_service<platform::Ui>();
  const auto rect = ui->screen_rect(editor().controls.play.get()->object());
  ASSERT_TRUE(rect);
  // The rectangle is in the same screen pixels that click() takes, so its centre can be passed
  // straight on.
  click(rect->center());
  session->follow();
  EXPECT_EQ(session->scene(), "Level1");
  EXPECT_TRUE(game::GuestPlay::Active());
  EXPECT_EQ(game::GameManager::AA().levels.size(), 1u) << "the level from the editor, on a record of its own";
}

}  // namespace
