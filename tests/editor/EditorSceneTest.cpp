// The editor scene headless, driven as a player would: every slot in reach is the one a finger on its
// picture touches, on landscape and portrait screens; taps and drags through the touch path; the
// keys through the key focus (cursor, palette, place, turn, raise, take away, undo, redo); a touch
// on the interface never paints; the back key closes the "My levels" page first; Tab (or R3) takes
// the keys or the gamepad to the buttons, which save a level and open the player's levels.
#include "game/editor/EditorController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/level/LevelSession.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace game::editor {
namespace {

using platform::KeyPress;

class EditorSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    session_.reset();
    EditorSession::current().reset();
    GameManager::AA(GameAA{});
    platform::log::set_stderr(true);
  }

  void enter(int width = 1920, int height = 1080) {
    EditorSession::current().reset();
    EditorSession::current().set_data_folder(data.path());
    LevelSessionOptions options;
    options.saveFolder = save.path();
    options.screenWidth = width;
    options.screenHeight = height;
    session_ = std::make_unique<LevelSession>(options);
    register_editor_scene(session_->engine().scenes(), {}, std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels");
    ASSERT_TRUE(session_->enter(std::string(kEditorSceneName)));
    ASSERT_TRUE(controller().wait_for_proof());
    session_->run_frames(2);
  }
  EditorController& controller() { return *session_->world().find_component<EditorController>(); }
  const EditorBoardView& view() { return *controller().board.get(); }
  LevelDraft& draft() { return EditorSession::current().draft(); }
  platform::Input& input() { return session_->engine().input(); }
  void keys(std::initializer_list<KeyPress> presses) {
    for (const KeyPress& k : presses) {
      input().key_press(k);
      session_->run_frames(1);
    }
    session_->run_frames(1);
  }
  void tap(Slot slot) {
    const auto at = view().screen_of(slot);
    ASSERT_TRUE(at);
    platform::inject_tap(input(), *at);
    session_->run_until([this] { return !input().script_playing(); }, 1.0);
    session_->run_frames(2);
  }
  // The level scene the editor has just started: `win` swiped to the win panel, whose Next leads
  // back to the editor.
  void win_and_come_back(const std::vector<MoveDir>& win) {
    session_->follow();
    ASSERT_EQ(session_->scene(), "Level1");
    for (const MoveDir dir : win) ASSERT_TRUE(session_->swipe(dir));
    ASSERT_TRUE(session_->click("next"));
    session_->follow();
    ASSERT_EQ(session_->scene(), std::string(kEditorSceneName));
  }
  // The kind at a slot's ground floor, or none.
  std::optional<TileKind> ground(Slot slot) {
    const CellRecords c = draft().cell(slot.x, slot.z);
    if (c.ground < 0) return std::nullopt;
    return kind_of(draft().level().tiles[static_cast<std::size_t>(c.ground)]);
  }

  zr_test::ScratchFolder save;
  zr_test::ScratchFolder data;
  std::unique_ptr<LevelSession> session_;
};

struct Shape {
  const char* name;
  int width;
  int height;
};

class EditorShapes : public EditorSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(EditorShapes, EverySlotInReachIsTheOneItsPictureShowsUnderTheFinger) {
  enter(GetParam().width, GetParam().height);
  // A raised tile too: its top stands half a floor up, and is found before the ground behind it.
  ASSERT_TRUE(controller().place({Tool::Raised}, Slot{3, 3}).changed);
  session_->run_frames(2);
  const EditArea a = draft().area();
  const auto* ui = session_->world().find_service<platform::Ui>();
  const platform::Rect free = ui->free_rect();
  int checked = 0;
  for (int z = a.min_z; z <= a.max_z; ++z)
    for (int x = a.min_x; x <= a.max_x; ++x) {
      const auto at = view().screen_of({x, z});
      ASSERT_TRUE(at) << x << "," << z;
      EXPECT_TRUE(free.contains(*at)) << "slot " << x << "," << z << " is under the interface";
      EXPECT_EQ(view().slot_at(*at), (Slot{x, z})) << x << "," << z;
      ++checked;
    }
  EXPECT_EQ(checked, (a.max_x - a.min_x + 1) * (a.max_z - a.min_z + 1));
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorShapes,
                         ::testing::Values(Shape{"Landscape", 1920, 1080}, Shape{"Phone", 720, 1280},
                                           Shape{"Wide", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorSceneTest, ATapPlacesTheKindAndASecondTapOnItTurnsIt) {
  enter();
  controller().select(*parse_kind("conveyor-up"));
  tap({3, 2});
  ASSERT_TRUE(ground({3, 2}));
  EXPECT_EQ(kind_name(*ground({3, 2})), "conveyor-up");
  tap({3, 2});
  EXPECT_EQ(kind_name(*ground({3, 2})), "conveyor-right");
  // The next belt faces the way the last one was turned.
  tap({4, 2});
  EXPECT_EQ(kind_name(*ground({4, 2})), "conveyor-right");
  EXPECT_EQ(controller().cursor(), (Slot{4, 2})) << "the keys go on from the last touch";
}

struct Painter {
  const char* name;
  int finger;
};

class EditorPainters : public EditorSceneTest, public ::testing::WithParamInterface<Painter> {};

// The host's finger ids differ: the window's mouse is -1, a touch screen counts from 0.
TEST_P(EditorPainters, ADragPaintsEverySlotItCrossesAndUndoesAsOne) {
  enter();
  controller().select(*parse_kind("ground"));
  const std::vector<Slot> row = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  for (const Slot s : row) ASSERT_FALSE(ground(s)) << s.x << "," << s.z << " is free before";
  const int finger = GetParam().finger;
  input().touch_down(finger, *view().screen_of(row.front()));
  session_->run_frames(1);
  for (const Slot s : row) {
    input().touch_move(finger, *view().screen_of(s));
    session_->run_frames(1);
  }
  input().touch_up(finger, *view().screen_of(row.back()));
  session_->run_frames(2);
  for (const Slot s : row) EXPECT_TRUE(ground(s)) << s.x << "," << s.z << " was crossed";
  ASSERT_TRUE(controller().undo());
  for (const Slot s : row) EXPECT_FALSE(ground(s)) << s.x << "," << s.z << " is free again";
}

TEST_P(EditorPainters, AQuickDragPaintsTheSlotsBetweenTwoFramesToo) {
  enter();
  controller().select(*parse_kind("ground"));
  const std::vector<Slot> row = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  const int finger = GetParam().finger;
  // Down on the first slot, and in the next frame already over the last.
  input().touch_down(finger, *view().screen_of(row.front()));
  session_->run_frames(1);
  input().touch_move(finger, *view().screen_of(row.back()));
  session_->run_frames(1);
  input().touch_up(finger, *view().screen_of(row.back()));
  session_->run_frames(2);
  for (const Slot s : row) EXPECT_TRUE(ground(s)) << s.x << "," << s.z << " lies on the drag's way";
  EXPECT_FALSE(ground({2, 0})) << "a slot beside the way is left alone";
}

INSTANTIATE_TEST_SUITE_P(Fingers, EditorPainters,
                         ::testing::Values(Painter{"TheWindowsMouse", platform::kMouseFinger},
                                           Painter{"AFirstTouch", 0},
                                           Painter{"AnInjectedTouch", platform::kInjectedFinger}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorSceneTest, ATouchOnTheInterfaceNeverPaints) {
  enter();
  const std::uint64_t revision = draft().revision();
  // A press on the palette's floor button, and a drag that starts on the proof panel.
  platform::Button* floor = controller().controls.tools[0].get();
  ASSERT_TRUE(floor);
  const auto* ui = session_->world().find_service<platform::Ui>();
  const platform::Rect r = *ui->screen_rect(floor->object());
  platform::inject_tap(input(), r.center());
  // From the proof panel's top, across the board.
  const platform::Rect play = *ui->screen_rect(controller().controls.play.get()->object());
  platform::Swipe drag;
  drag.start = platform::Vec2(play.center().x, play.max.y + 20.0f);
  drag.angle_degrees = 180.0f;
  drag.length_pixels = 900.0f;
  platform::inject_swipe(input(), drag);
  session_->run_until([this] { return !input().script_playing(); }, 2.0);
  session_->run_frames(2);
  EXPECT_EQ(draft().revision(), revision);
}

TEST_F(EditorSceneTest, TheKeysMoveTheCursorPickFromThePaletteAndEdit) {
  enter();
  const Slot start = controller().cursor();
  keys({{KeyPress::kRight}, {KeyPress::kRight}, {KeyPress::kUp}, {KeyPress::kDown}, {KeyPress::kDown}});
  const Slot at{start.x + 2, start.z - 1};
  EXPECT_EQ(controller().cursor(), at);
  keys({{U'5'}, {KeyPress::kEnter}});  // the belt, placed
  ASSERT_TRUE(ground(at));
  EXPECT_EQ(ground(at)->tool, Tool::Conveyor);
  keys({{U'R'}});
  EXPECT_EQ(ground(at)->dir, MoveDir::Up);
  keys({{U']'}, {U' '}});  // the next kind on the palette: the second belt
  EXPECT_EQ(ground(at)->tool, Tool::Conveyor2);
  keys({{U'0'}, {KeyPress::kEnter}, {U'F'}});  // a meeting tile, raised
  EXPECT_FALSE(ground(at)) << "on the second floor now";
  EXPECT_GE(draft().cell(at.x, at.z).raised, 0);
  keys({{KeyPress::kDelete}});
  EXPECT_TRUE(draft().cell(at.x, at.z).empty());
  keys({{U'U'}});
  EXPECT_GE(draft().cell(at.x, at.z).raised, 0) << "undone";
  keys({{U'Y'}});
  EXPECT_TRUE(draft().cell(at.x, at.z).empty()) << "and done again";
  keys({{U'Z', true, false}, {U'Z', true, true}, {U'Z', true, false}});
  EXPECT_GE(draft().cell(at.x, at.z).raised, 0) << "Ctrl+Z, Ctrl+Shift+Z, Ctrl+Z";
  // The cursor stays in reach, however long a key is held.
  for (int i = 0; i < 40; ++i) input().key_press({KeyPress::kLeft});
  session_->run_frames(2);
  EXPECT_EQ(controller().cursor().x, draft().area().min_x);
}

TEST_F(EditorSceneTest, AGamepadMovesTheCursorAndEditsAsTheKeysDo) {
  enter();
  const Slot start = controller().cursor();
  // Through the window's own path for buttons: the d-pad and A, Y, L3, X, the triggers.
  for (const char* button : {"dpright", "dpright", "dpdown"}) ASSERT_TRUE(session_->pad(button)) << button;
  const Slot at{start.x + 2, start.z - 1};
  EXPECT_EQ(controller().cursor(), at);
  for (const char* button : {"rightshoulder", "a"}) ASSERT_TRUE(session_->pad(button)) << button;
  ASSERT_FALSE(draft().cell(at.x, at.z).empty()) << "A placed the palette's next kind";
  ASSERT_TRUE(session_->pad("x"));
  EXPECT_TRUE(draft().cell(at.x, at.z).empty()) << "X took it away";
  ASSERT_TRUE(session_->pad("lefttrigger"));
  EXPECT_FALSE(draft().cell(at.x, at.z).empty()) << "the left trigger undid that";
  ASSERT_TRUE(session_->pad("righttrigger"));
  EXPECT_TRUE(draft().cell(at.x, at.z).empty()) << "and the right one redid it";
}

TEST_F(EditorSceneTest, ALevelWonFromMyLevelsIsListedWithItsFewestMovesAndTheBestResult) {
  enter();
  controller().set_name("Mine");
  ASSERT_TRUE(controller().save(SaveKind::Finished).ok());
  const std::vector<MoveDir> win = controller().proof()->path;
  ASSERT_FALSE(win.empty());
  controller().open_my_levels();
  ASSERT_EQ(controller().my_levels().size(), 1u);
  EXPECT_EQ(controller().my_levels()[0].optimum, static_cast<int>(win.size()));
  EXPECT_FALSE(controller().my_levels()[0].bestMoves) << "not played yet";

  controller().play_listed(0);
  ASSERT_NO_FATAL_FAILURE(win_and_come_back(win));

  controller().open_my_levels();
  ASSERT_EQ(controller().my_levels().size(), 1u);
  const PlayerLevel& mine = controller().my_levels()[0];
  EXPECT_EQ(mine.bestMoves, static_cast<int>(win.size()));
  EXPECT_GT(mine.stars, 0);
  const std::string shown = controller().controls.myLevels_.rows[0].detail.get()->text();
  EXPECT_NE(shown.find(fmt::format("Best {}", win.size())), std::string::npos) << shown;
  EXPECT_EQ(GameManager::AA().levels.size(), 0u) << "the player's own record got nothing of the guest level";
}

TEST_F(EditorSceneTest, ThePaletteIsAsThePlayerLeftItAfterPlayingTheLevel) {
  enter();
  controller().select(*parse_kind("conveyor-down"));
  const std::vector<MoveDir> win = controller().proof()->path;
  ASSERT_TRUE(controller().play());
  ASSERT_NO_FATAL_FAILURE(win_and_come_back(win));
  EXPECT_EQ(controller().selected_tool(), Tool::Conveyor);
  EXPECT_EQ(kind_name(controller().selected_kind()), "conveyor-down") << "the belt still faces the way it was set";
}

TEST_F(EditorSceneTest, TheBackKeyClosesMyLevelsFirstThenLeavesForTheGame) {
  enter();
  controller().open_my_levels();
  ASSERT_TRUE(controller().my_levels_open());
  keys({{U'5'}});
  EXPECT_EQ(controller().selected_tool(), Tool::Ground) << "keys do not reach the board under the page";
  input().back_key();
  session_->run_frames(2);
  EXPECT_FALSE(controller().my_levels_open());
  EXPECT_EQ(session_->scene(), std::string(kEditorSceneName));
  // With no game set up yet, the way back sets the catalogue up and goes to its first level.
  const std::string drafted = draft().level().name;
  input().back_key();
  session_->run_frames(1);
  session_->follow();
  EXPECT_EQ(session_->scene(), "Level1");
  EXPECT_EQ(GameManager::AA().levels.size(), 100u);
  EXPECT_EQ(EditorSession::current().draft().level().name, drafted) << "the level being edited waits";
}

// A keys-only and a gamepad-only player: the same moves by the one or the other.
struct ButtonWay {
  const char* name;
  bool pad;
  std::vector<const char*> place;  // moves the cursor to a free slot and places a tile there
  const char* toButtons;
  const char* next;  // the focus to the next button
  const char* press;
  const char* back;
  const char* right;  // the cursor one slot right, on the board
  // From the "My levels" page's first focus to its first row's Play (none: step with `next`).
  std::vector<const char*> toFirstRow;
};

class EditorButtonWays : public EditorSceneTest, public ::testing::WithParamInterface<ButtonWay> {
 protected:
  // One key or button by name, as the window gives it: a gamepad's through the key router; a key as
  // a key press while the editor reads the keys itself, else through the key router too.
  void send(const char* name) {
    if (GetParam().pad) {
      ASSERT_TRUE(session_->pad(name)) << name;
      return;
    }
    if (!input().wants_keys()) {
      ASSERT_TRUE(session_->keys({name})) << name;
      return;
    }
    static const std::map<std::string, char32_t> kBoardKeys = {{"Right", KeyPress::kRight},
                                                               {"Down", KeyPress::kDown},
                                                               {"]", U']'},
                                                               {"Return", KeyPress::kEnter},
                                                               {"Tab", KeyPress::kTab}};
    const auto k = kBoardKeys.find(name);
    ASSERT_NE(k, kBoardKeys.end()) << name;
    keys({{k->second}});
  }
  // Steps the focus on until it is on `button` (at most a screen's worth of steps).
  void focus_on(std::string_view button) {
    for (int i = 0; i < 40 && session_->focused() != std::string(button); ++i)
      ASSERT_NO_FATAL_FAILURE(send(GetParam().next));
    ASSERT_EQ(session_->focused(), std::string(button));
  }
  void to_first_row() {
    for (const char* name : GetParam().toFirstRow) ASSERT_NO_FATAL_FAILURE(send(name));
    ASSERT_NO_FATAL_FAILURE(focus_on("EditorLevelPlay0"));
  }
};

TEST_P(EditorButtonWays, ALevelBuiltWithoutAPointerIsSavedFromTheButtonsAndTheBoardTakesTheKeysBack) {
  enter();
  const ButtonWay& way = GetParam();
  for (const char* name : way.place) ASSERT_NO_FATAL_FAILURE(send(name));
  ASSERT_TRUE(draft().can_undo()) << "a tile was placed";
  ASSERT_TRUE(controller().wait_for_proof());
  ASSERT_TRUE(controller().proof()->solvable());

  ASSERT_NO_FATAL_FAILURE(send(way.toButtons));
  EXPECT_TRUE(controller().keys_on_buttons());
  EXPECT_FALSE(input().wants_keys());
  EXPECT_EQ(session_->focused(), std::string(kSaveButton)) << "the buttons are entered on Save";
  const Slot cursor = controller().cursor();
  ASSERT_NO_FATAL_FAILURE(send(way.press));
  const std::filesystem::path saved = data.path() / "levels" / "level 1.json";
  EXPECT_TRUE(std::filesystem::exists(saved)) << controller().status();
  EXPECT_EQ(EditorSession::current().name, "level 1") << "an empty name field gets a free name";
  EXPECT_EQ(controller().cursor(), cursor) << "the press was the button's, not the board's";

  ASSERT_NO_FATAL_FAILURE(send(way.back));
  EXPECT_FALSE(controller().keys_on_buttons());
  EXPECT_EQ(session_->scene(), std::string(kEditorSceneName)) << "back leaves the buttons, not the editor";
  ASSERT_NO_FATAL_FAILURE(send(way.right));
  EXPECT_EQ(controller().cursor(), (Slot{cursor.x + 1, cursor.z})) << "the board's cursor has the keys again";
}

TEST_P(EditorButtonWays, MyLevelsRowsAreReachedAndPressedFromTheButtons) {
  enter();
  controller().set_name("Mine");
  ASSERT_TRUE(controller().save(SaveKind::Finished).ok());
  const ButtonWay& way = GetParam();
  ASSERT_NO_FATAL_FAILURE(send(way.toButtons));
  ASSERT_NO_FATAL_FAILURE(focus_on(kMyLevelsButton));
  ASSERT_NO_FATAL_FAILURE(send(way.press));
  ASSERT_TRUE(controller().my_levels_open());
  ASSERT_NO_FATAL_FAILURE(to_first_row());
  // Back closes the page, and then leaves the buttons for the board.
  ASSERT_NO_FATAL_FAILURE(send(way.back));
  EXPECT_FALSE(controller().my_levels_open());
  EXPECT_TRUE(controller().keys_on_buttons());
  ASSERT_NO_FATAL_FAILURE(send(way.back));
  EXPECT_FALSE(controller().keys_on_buttons());
  EXPECT_EQ(session_->scene(), std::string(kEditorSceneName));
  // A row's Play from the keys plays the listed level.
  ASSERT_NO_FATAL_FAILURE(send(way.toButtons));
  ASSERT_NO_FATAL_FAILURE(focus_on(kMyLevelsButton));
  ASSERT_NO_FATAL_FAILURE(send(way.press));
  ASSERT_NO_FATAL_FAILURE(to_first_row());
  ASSERT_NO_FATAL_FAILURE(send(way.press));
  session_->follow();
  EXPECT_EQ(session_->scene(), "Level1");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EditorButtonWays,
    ::testing::Values(
        ButtonWay{
            "Keys", false, {"Right", "Right", "Down", "]", "Return"}, "Tab", "Tab", "Return", "Escape", "Right", {}},
        ButtonWay{"Gamepad",
                  true,
                  {"dpright", "dpright", "dpdown", "rightshoulder", "a"},
                  "rightstick",
                  "dpdown",
                  "a",
                  "b",
                  "dpright",
                  {"dpup", "dpleft", "dpleft"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::editor
