// Tutorial help: which entry shows at which move count, hidden on a completed level or without an
// entry at the start, never again after an undo; the first levels' tutorial in the level scene;
// the older hand animation.
#include "../gamescene/LevelSceneFixture.h"

#include "game/level/HandManager.h"
#include "game/level/HelpManager1.h"
#include "game/level/LevelSceneMenus.h"
#include "game/level/LocalizedLabel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <map>

namespace {

using game::HelpManager1;
using game::hlp;
using game::MoveDir;

// Checks which tutorial help shows at which move count in three ways: on a help panel built by
// hand, in the level scene opened by its fixture, and by holding the entry list against the level
// and text files. Tests on the hand-built panel call open() first, because it sets the references
// the other helpers use. They then write the move count into the shared state, run a frame and
// read back the panel, the label's term and the manager's indices. An entry that asks for hint
// mode also brings up the hand, which points along the level's own hint.
class HelpTest : public scene_test::SceneFixture {
 protected:
  // A help panel on a scene whose current level is "Level1-5" (index 5), with `helps`.
  void open(std::vector<hlp> helps, bool completed = false) {
    state().levels = scene_test::catalogue(8, 100);
    state().levelProps = scene_test::unlocked(8);
    state().levelProps[5].levelComplete = completed;
    // One hint is enough: the hand takes its direction from step 0, and step 1 is already past the
    // end.
    state().levels[5].hints = {game::hint{MoveDir::Up}};
    state().currentLevelID = 5;
    state().isPaused = false;
    open_scene([this, helps](platform::World& w, platform::GameObject& canvas) {
      platform::GameObject& hand = w.create("Hand");
      hand.set_tag("Hand");
      platform::GameObject& pointer = w.create("HandPointer", &hand);
      pointer.set_active(false);
      auto& h = hand.add_component<game::HandNewManager>();
      h.hand = pointer.ref();
      platform::GameObject& p = w.create("HelpPanel", &canvas);
      p.add_component<platform::RectTransform>().place({0.5f, 1.0f}, {0.0f, -200.0f}, {1200.0f, 150.0f});
      platform::GameObject& label = w.create("HelpText", &p);
      label.add_component<platform::RectTransform>().stretch();
      auto& text = label.add_component<platform::Text>();
      // No entry uses this term, so a test that reads another one knows the manager set it.
      label.add_component<game::LocalizedLabel>().term = "first";
      p.add_component<platform::PanelSlide>().side = platform::SlideSide::Top;
      auto& m = p.add_component<HelpManager1>();
      m.helps = helps;
      m.hand = h.ref_as(&h);
      m.label = text.ref_as(&text);
      panel = p.ref();
      manager = &m;
      handNew = &h;
    });
  }
  bool panel_shown() { return panel && panel->active_self(); }
  platform::PanelSlide& slide() { return *panel->get_component<platform::PanelSlide>(); }
  std::string term() { return panel->find_descendant("HelpText")->get_component<game::LocalizedLabel>()->term; }
  // Sets the total count and does not add to it, so a lower number than before plays the part of
  // an undo. The frame lets the manager see the change.
  void moves(int count) {
    state().moves = count;
    host.run_frames(1);
  }

  platform::ObjRef panel;
  HelpManager1* manager = nullptr;
  game::HandNewManager* handNew = nullptr;
};

TEST_F(HelpTest, AnEntryAtTheStartShowsThePanelAndCanStartHintModeWithTheHand) {
  open({{"Level1-4", "other", 0, false},
        {"Level1-5", "tutorial.swipe", 0, true},
        {"Level1-5", "tutorial.meet", 2, false}});
  // The indices point into the whole list of helps, not into the entries of this level: entry 0
  // belongs to Level1-4 and is left out, which leaves 1 and 2.
  EXPECT_EQ(manager->index, (std::vector<int>{1, 2}));
  ASSERT_TRUE(panel_shown());
  EXPECT_TRUE(slide().is_sliding()) << "it slides in";
  EXPECT_EQ(term(), "tutorial.swipe");
  EXPECT_TRUE(state().isHintMode);
  EXPECT_EQ(state().currentHintID, 0);
  EXPECT_TRUE(handNew->IsShown());
  EXPECT_EQ(handNew->Direction(), MoveDir::Up);

  moves(1);
  EXPECT_TRUE(slide().is_sliding()) << "slides out at the next move";
  // No entry sits at move 1, so the panel leaves, yet the last entry shown stays the current one.
  EXPECT_EQ(manager->shownHelp(), 1);
  moves(2);
  EXPECT_EQ(manager->shownHelp(), 2);
  EXPECT_EQ(term(), "tutorial.meet");
}

TEST_F(HelpTest, UndoingNeverShowsAnEntryAgainAndOnlyTheEarlierOfTwoEntriesAtOneCountShows) {
  open({{"Level1-5", "a", 0, false},
        {"Level1-5", "b", 1, false},
        {"Level1-5", "c", 1, false},
        {"Level1-5", "d", 3, false}});
  EXPECT_FALSE(state().isHintMode) << "the first entry does not ask for hint mode";
  moves(1);
  EXPECT_EQ(manager->shownHelp(), 1) << "the earlier of b and c";
  moves(0);  // an undo
  moves(1);
  // The counts went 1, 0, 1, and steps stays at 1: coming back to a count already reached does not
  // move the help on to c.
  EXPECT_EQ(manager->steps, 1);
  EXPECT_EQ(manager->shownHelp(), 1);
  moves(2);
  EXPECT_EQ(manager->shownHelp(), 1) << "no entry at 2";
  moves(3);
  EXPECT_EQ(manager->shownHelp(), 3);
}

TEST_F(HelpTest, ThePanelHidesOnACompletedLevelWithoutAnEntryOrWhenTheFirstEntryIsNotAtTheStart) {
  struct Case {
    const char* what;
    std::vector<hlp> helps;
    bool completed;
  };
  // Each entry asks for hint mode, so the check below would notice a panel that hides but still
  // switches the mode on.
  const Case cases[] = {{"completed", {{"Level1-5", "a", 0, true}}, true},
                        {"no entry for the level", {{"Level1-4", "a", 0, true}}, false},
                        {"first entry at move 1", {{"Level1-5", "a", 1, true}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.helps, c.completed);
    EXPECT_FALSE(panel_shown());
    EXPECT_FALSE(state().isHintMode) << "the help does not switch hint mode on";
    moves(1);
    EXPECT_FALSE(panel_shown()) << "a hidden panel does nothing more";
    // Each case needs a fresh scene, so the fixture is taken down and set up by hand. Ending on
    // SetUp leaves something for the framework's own TearDown after the last case.
    TearDown();
    SetUp();
  }
}

// --- The older hand animation ---------------------------------------------------------------

TEST_F(HelpTest, TheOlderHandTurnsAlongTheStepMovesOneSlotAndFadesOverAndOver) {
  open({});
  platform::GameObject& holder = world().create("OldHand");
  platform::GameObject& pointer = world().create("Pointer", &holder);
  pointer.add_component<platform::MeshRenderer>().add_material(platform::Material{});
  auto& old = holder.add_component<game::HandManager>();
  old.hand = pointer.ref();
  host.run_frames(1);
  // The pointer was created active; the manager has hidden it within its first frame.
  EXPECT_FALSE(pointer.active_self());
  state().isHintMode = true;
  struct Case {
    MoveDir dir;
    float yaw;
    platform::Vec3 move;
  };
  const Case cases[] = {{MoveDir::Left, 0.0f, {-1, 0, 0}},
                        {MoveDir::Right, 180.0f, {1, 0, 0}},
                        {MoveDir::Up, 90.0f, {0, 0, 1}},
                        {MoveDir::Down, 270.0f, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(game::enum_name(c.dir));
    state().levels[5].hints = {game::hint{c.dir}};
    state().currentHintID = 0;
    // From the second case on, this call comes while the pass of the case before is still running,
    // so it must hide the pointer and start anew with the new direction.
    old.MoveHand();
    EXPECT_FALSE(pointer.active_self());
    // The remainder folds the difference into -180 to 180, so equal turns written differently
    // match: -90 against 270 differs by -360, which folds to 0.
    EXPECT_NEAR(std::remainder(pointer.local_yaw() - c.yaw, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(old.move, c.move);
    // At 60 frames a second, 7 frames are about 0.117 s, just past the delay of 0.1 s.
    host.run_frames(7);
    EXPECT_TRUE(pointer.active_self()) << "shown 0.1 s later";
    EXPECT_FLOAT_EQ(old.fade_value(), 1.0f);
    host.run_frames(105);  // 1.75 s into the pass
    EXPECT_LT(old.fade_value(), 0.5f) << "fading in the last half second of each pass";
    // That makes 125 frames, about 2.08 s since MoveHand and 1.98 s into the pass: close enough to
    // the end for the 0.05 tolerance, but before the next pass puts the pointer back.
    host.run_frames(13);
    EXPECT_NEAR(glm::distance(pointer.local_position(), c.move), 0.0f, 0.05f) << "one slot in 2 s";
  }
  // The level has a single hint, so step 1 does not exist and the hand must stay hidden even after
  // its delay has run out.
  state().currentHintID = 1;
  old.MoveHand();
  host.run_frames(10);
  EXPECT_FALSE(pointer.active_self()) << "past the last step";
  state().isHintMode = false;
  host.run_frames(1);
  EXPECT_FALSE(pointer.active_self());
}

// --- The first levels' tutorial in the level scene -------------------------------------------

class TutorialTest : public scene_test::LevelSceneFixture {
 protected:
  // The eight levels share one layout and differ only in name, so whatever help a test sees was
  // chosen by the name "Level1-" plus the index.
  void open_at(int index) {
    std::vector<game::Level> levels(8, scene_test::small_level());
    for (int i = 0; i < 8; ++i) levels[static_cast<std::size_t>(i)].name = "Level1-" + std::to_string(i);
    open(std::move(levels), index);
  }
  // Null when the scene has no help panel, which is why the tests assert on it before they read an
  // entry.
  HelpManager1* help() {
    platform::GameObject* p = world().find("HelpPanel");
    return p ? p->get_component<HelpManager1>() : nullptr;
  }
};

TEST_F(TutorialTest, TheFirstLevelTeachesTheSwipeInHintModeAndThenMeeting) {
  open_at(0);
  ASSERT_NE(help(), nullptr);
  EXPECT_EQ(help()->helps[static_cast<std::size_t>(help()->shownHelp())].text, "tutorial.swipe");
  EXPECT_TRUE(state().isHintMode);
  // The swipe follows the hand, so it is the move that the hint asks for; it brings the count to 1
  // and with it the next entry.
  ASSERT_TRUE(swipe(hand().Direction()));
  EXPECT_EQ(help()->helps[static_cast<std::size_t>(help()->shownHelp())].text, "tutorial.meet");
}

TEST_F(TutorialTest, TheThirdLevelWarnsOfTheEdgeAndTeachesUndoAfterTheFirstMove) {
  open_at(2);
  ASSERT_NE(help(), nullptr);
  EXPECT_FALSE(state().isHintMode);
  EXPECT_EQ(help()->helps[static_cast<std::size_t>(help()->shownHelp())].text, "tutorial.fall");
  // This level is not in hint mode, so the test picks a direction itself; the swipe only has to
  // count as a move.
  ASSERT_TRUE(swipe(MoveDir::Right));
  EXPECT_EQ(help()->helps[static_cast<std::size_t>(help()->shownHelp())].text, "tutorial.undo");
}

TEST_F(TutorialTest, TheTutorialStepsAsideWhileThePausePanelIsUpAndComesBackOnResume) {
  open_at(2);
  ASSERT_NE(help(), nullptr);
  // Lets the help finish sliding in, so that the opacity read next is its resting value.
  wait(1.0);
  const auto help_alpha = [this] {
    // A panel without a canvas group has nothing to dim it and counts as fully opaque.
    const auto* group = world().find("HelpPanel")->get_component<platform::CanvasGroup>();
    return group ? group->alpha() : 1.0f;
  };
  EXPECT_EQ(help_alpha(), 1.0f);
  ASSERT_TRUE(click("PauseButton"));
  EXPECT_EQ(help_alpha(), 0.0f) << "the pause panel covers the board alone";
  wait(1.0);  // the pause panel slides in
  ASSERT_TRUE(click("ResumeButton"));
  wait(1.0);
  EXPECT_EQ(help_alpha(), 1.0f);
  EXPECT_EQ(help()->helps[static_cast<std::size_t>(help()->shownHelp())].text, "tutorial.fall")
      << "the same entry, still to read";
}

TEST(TutorialEntries, EachEntryIsOnACatalogueLevelThatHasWhatItTeaches) {
  platform::Localization texts;
  ASSERT_TRUE(texts.load_file(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "text" / "tutorial.csv"));
  std::map<std::string, game::Level> byName;
  // A level file that cannot be read is skipped here and shows up below as a missing name, if an
  // entry needs it.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels"))
    if (auto level = game::read_level_file(entry.path())) byName[level.level->name] = *level.level;
  const auto has = [](const game::Level& level, auto test) {
    return std::any_of(level.tiles.begin(), level.tiles.end(), test);
  };
  for (const hlp& entry : game::tutorial_entries()) {
    SCOPED_TRACE(entry.level + " " + entry.text);
    EXPECT_TRUE(texts.lookup(entry.text, "English"));
    ASSERT_TRUE(byName.count(entry.level)) << "no level of the catalogue has that name";
    const game::Level& level = byName[entry.level];
    // Entries that teach something other than pushing, conveyors or lifts need no special tile, so
    // for them only the text and the level name are checked.
    bool teaches = true;
    // A pushing lesson needs at least one Empty2nd tile that is not still.
    if (entry.text == "tutorial.push")
      teaches = has(level, [](const game::tls& t) { return t.type == game::TileType::Empty2nd && !t.still; });
    if (entry.text == "tutorial.conveyor")
      teaches = has(level, [](const game::tls& t) { return game::conveyor_direction(t.type) != MoveDir::None; });
    if (entry.text == "tutorial.lift") teaches = has(level, [](const game::tls& t) { return t.liftOn; });
    EXPECT_TRUE(teaches) << "the level lacks what the entry teaches";
  }
  const auto entries = game::tutorial_entries();
  for (const char* first : {"Level1-0", "Level1-1"}) {
    // Takes the first entry listed for the level, so the order of the list matters: the entry at
    // step 0 must come before the later ones.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const hlp& e) { return e.level == first; });
    ASSERT_NE(it, entries.end());
    EXPECT_TRUE(it->hint && it->step == 0) << first << " starts in hint mode with its help";
  }
}

}  // namespace
