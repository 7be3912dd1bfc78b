// The level select panel: which block opens and what it shows, the arrows, the buttons of locked,
// unlocked, won and current levels, and the request to load a picked level.
#include "../gamescene/SceneFixture.h"

#include "game/levelselect/ButtonPulse.h"
#include "game/levelselect/LevelSelectManager.h"
#include "game/levelselect/LevelSelectPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace {

using game::LevelSelectManager;
using game::LevelSelectPictures;

// Stands in for the level controller: counts the "LoadLevel" calls it gets by name.
class LoadLevelProbe : public platform::Component {
 public:
  // Starts at 0 in each scene, because open() adds a new probe every time it builds one.
  int calls = 0;
  void Awake() override {
    publish("LoadLevel", [this] { ++calls; });
  }
};

// Three numberings meet in these tests. Level indices count from 0 over the whole catalogue,
// holders count from 0 to 15 within the block on screen, and blocks and labels count from 1. Level
// index 21 is thus holder 5 of block 2, labelled 22.
class LevelSelectTest : public scene_test::SceneFixture {
 protected:
  // A scene with the panel and a stand-in controller; the catalogue is set first.
  void open(int levels, int progress, int current) {
    state().levels = scene_test::catalogue(levels);
    // Progress may cover fewer levels than the catalogue: open(40, 25, 3) leaves indices 25 to 39
    // without an entry, and those count as locked.
    state().levelProps = scene_test::unlocked(progress);
    state().currentLevelID = current;
    open_scene([this](platform::World& w, platform::GameObject& canvas) {
      platform::GameObject& controller = w.create("LevelManager");
      controller.set_tag("LevelManager");
      probe = &controller.add_component<LoadLevelProbe>();
      platform::GameObject& p = w.create("LevelSelectPanel", &canvas);
      p.add_component<platform::RectTransform>().place({0.5f, 0.5f}, platform::Vec2(0.0f), {1560.0f, 920.0f});
      // Hidden before the manager is added, so the panel first becomes active in show(), once it
      // is fully built.
      p.set_active(false);
      panel = &p;
      manager_ = &game::add_level_select(w, p);
    });
    show();
  }
  // Also reopens a panel that a test has closed. The frame lets the work set off by the activation
  // finish before anything is checked.
  void show() {
    panel->set_active(true);
    host.run_frames(1);
  }
  LevelSelectManager& manager() { return *manager_; }
  // Takes a holder, not a level index, so the same argument means another level once the block has
  // turned.
  LevelSelectManager::HolderParts parts(int holder) { return manager().PartsOf(static_cast<std::size_t>(holder)); }
  bool holder_shown(int holder) { return manager().levels[static_cast<std::size_t>(holder)]->active_self(); }
  std::string label(int holder) { return parts(holder).label->text(); }
  std::string picture(int holder) { return parts(holder).button->image()->picture(); }
  std::string strip(int holder) { return parts(holder).stars->picture(); }
  bool pulsing(int holder) { return parts(holder).pulse->enabled(); }
  bool shown(const char* name) { return world().find(name) != nullptr; }

  // These three point into the scene built by the last open() and are null before it; don't use
  // them after TearDown().
  platform::GameObject* panel = nullptr;
  LevelSelectManager* manager_ = nullptr;
  LoadLevelProbe* probe = nullptr;
};

TEST_F(LevelSelectTest, OneHundredLevelsOpenOnTheBlockOfTheCurrentLevel) {
  struct Case {
    int current;
    int block;
    int firstLabel;
    int shownHolders;
    bool prev;
    bool next;
  };
  // The block is current / 16 + 1, so 15 and 16 stand on either side of a block's edge. For 99
  // that gives block 7, whose first label is 16 * 6 + 1 = 97, with 100 - 96 = 4 levels left to
  // show.
  const Case cases[] = {
      {0, 1, 1, 16, false, true},
      {15, 1, 1, 16, false, true},
      {16, 2, 17, 16, true, true},
      {99, 7, 97, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("current level " + std::to_string(c.current));
    open(100, 100, c.current);
    EXPECT_EQ(manager().totalLevels, 100);
    EXPECT_EQ(manager().totalBlocks, 7);
    EXPECT_EQ(manager().currentBlock, c.block);
    EXPECT_EQ(label(0), std::to_string(c.firstLabel));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(holder_shown(i), i < c.shownHolders) << "holder " << i;
    EXPECT_EQ(label(c.shownHolders - 1), std::to_string(c.firstLabel + c.shownHolders - 1));
    EXPECT_EQ(shown(game::kLevelsPrevName), c.prev);
    EXPECT_EQ(shown(game::kLevelsNextName), c.next);
    // Turns the level index into a holder: 99 - 16 * 6 = 3, the last one shown on block 7.
    const int currentHolder = c.current - 16 * (c.block - 1);
    for (int i = 0; i < c.shownHolders; ++i) EXPECT_EQ(pulsing(i), i == currentHolder) << "holder " << i;
    // Each case needs a fresh scene, so the fixture is cycled by hand. The closing SetUp() leaves
    // one standing for the framework's own TearDown().
    TearDown();
    SetUp();
  }
}

TEST_F(LevelSelectTest, ArrowsTurnTheBlocksWithTheirSoundsAndTheBlockStaysAcrossClosing) {
  open(40, 40, 0);
  EXPECT_TRUE(engine.ui().click(game::kLevelsNextName));
  EXPECT_EQ(manager().currentBlock, 2);
  EXPECT_EQ(label(0), "17");
  EXPECT_FALSE(pulsing(0)) << "the current level is not on this block";
  // Holder 0 pulsed for level 1 on the block before and now carries level 17, so its button must
  // be back at plain size and not stuck in mid-swell.
  EXPECT_FLOAT_EQ(parts(0).button->object().local_scale().x, 1.0f);
  EXPECT_TRUE(engine.ui().click(game::kLevelsNextName));
  EXPECT_EQ(manager().currentBlock, 3);
  EXPECT_FALSE(shown(game::kLevelsNextName)) << "block 3 of 3";
  EXPECT_FALSE(holder_shown(8)) << "levels 33 to 40 only";
  EXPECT_TRUE(engine.ui().click(game::kLevelsPrevName));
  EXPECT_EQ(manager().currentBlock, 2);
  // Block 3 had hidden this holder; turning back has to show it again.
  EXPECT_TRUE(holder_shown(15));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"LevelsNext", "LevelsNext", "LevelsBack"}));

  panel->set_active(false);
  host.run_frames(1);
  show();
  EXPECT_EQ(manager().currentBlock, 2) << "the block last shown, not the current level's";
}

TEST_F(LevelSelectTest, ButtonsShowStagePicturesStarStripsOrTheLock) {
  open(40, 25, 3);
  // Keyed by level index. The edits come after the panel has drawn itself, so they need
  // ShowStage() to appear.
  auto& props = state().levelProps;
  props[11].levelComplete = true;  // Level2-11 won with two stars
  props[11].stars = 2;
  props[2].levelComplete = true;  // Level1-2 won with three
  props[2].stars = 3;
  props[5].levelComplete = true;  // a rating outside 1 to 3 leaves the strip as it was
  props[5].stars = 0;
  props[20].levelUnlock = false;  // an entry that is not unlocked shows the lock
  props[21].levelComplete = true;
  props[21].stars = 1;
  // Redraws block 1, where level index 3 lies. The changes to 20 and 21 show up when the arrow
  // turns to block 2.
  manager().ShowStage();
  EXPECT_EQ(picture(11), LevelSelectPictures::kVerde);
  EXPECT_EQ(strip(11), LevelSelectPictures::kStar2);
  EXPECT_EQ(picture(2), LevelSelectPictures::kGris);
  EXPECT_EQ(strip(2), LevelSelectPictures::kStar3);
  EXPECT_EQ(strip(5), LevelSelectPictures::kStars);
  EXPECT_EQ(picture(4), LevelSelectPictures::kGris) << "unlocked, not yet won";
  EXPECT_EQ(strip(4), LevelSelectPictures::kStars);
  engine.ui().click(game::kLevelsNextName);
  EXPECT_EQ(picture(21 - 16), LevelSelectPictures::kAzul) << "Level3-21";
  EXPECT_EQ(strip(21 - 16), LevelSelectPictures::kStar1);
  EXPECT_EQ(picture(4), LevelSelectPictures::kLocked) << "level 21 has an entry that is not unlocked";
  EXPECT_EQ(picture(6), LevelSelectPictures::kAzul) << "Level3-22, unlocked";
  EXPECT_EQ(picture(9), LevelSelectPictures::kLocked) << "level 26 has no progress entry";
  EXPECT_EQ(strip(9), LevelSelectPictures::kStars);
}

TEST_F(LevelSelectTest, TappingALockedLevelSoundsTheLockAndLoadsNothing) {
  open(40, 3, 0);
  ASSERT_NE(manager().ButtonFor(5), nullptr);
  // The click is taken even though the level is locked; that is how the lock's sound gets played.
  EXPECT_TRUE(manager().ButtonFor(5)->click());
  EXPECT_EQ(sounds(), (std::vector<std::string>{"ClickDisable"}));
  EXPECT_EQ(probe->calls, 0);
  EXPECT_EQ(state().currentLevelID, 0);
}

TEST_F(LevelSelectTest, TappingTheCurrentLevelDoesNothing) {
  open(40, 3, 1);
  // Hint mode and a stopped clock are set because picking another level changes both, so a pick
  // wrongly let through would show here.
  state().isHintMode = true;
  world().clock().set_time_scale(0.0f);
  manager().ButtonFor(1)->click();
  EXPECT_EQ(probe->calls, 0);
  EXPECT_TRUE(state().isHintMode);
  EXPECT_FLOAT_EQ(world().clock().time_scale(), 0.0f);
}

TEST_F(LevelSelectTest, TappingAnotherUnlockedLevelMakesItCurrentEndsHintModeRestartsTimeAndAsksForTheLoad) {
  open(40, 20, 1);
  state().isHintMode = true;
  world().clock().set_time_scale(0.0f);  // opened from the paused menu
  engine.ui().click(game::kLevelsNextName);
  ASSERT_NE(manager().ButtonFor(17), nullptr);
  // ButtonFor() takes a level index and gives null when that level is not on the block shown.
  EXPECT_EQ(manager().ButtonFor(1), nullptr) << "level 2 is on block 1";
  manager().ButtonFor(17)->click();
  EXPECT_EQ(state().currentLevelID, 17);
  EXPECT_FALSE(state().isHintMode);
  EXPECT_FLOAT_EQ(world().clock().time_scale(), 1.0f);
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(LevelSelectTest, ThePulseSwellsTheCurrentButtonOnRealTime) {
  open(20, 20, 2);
  // With the game clock stopped, a pulse run on game time would stay at scale 1.
  world().clock().set_time_scale(0.0f);
  platform::GameObject& b = parts(2).button->object();
  host.run_frames(30);  // half a period: the top of the swell
  EXPECT_NEAR(b.local_scale().x, 1.0f + game::ButtonPulse::kDefaultAmplitude, 1e-3f);
  EXPECT_FLOAT_EQ(parts(3).button->object().local_scale().x, 1.0f);
}

TEST_F(LevelSelectTest, AnEmptyCatalogueShowsNoButtonsAndNoArrows) {
  open(0, 0, 0);
  EXPECT_EQ(manager().totalBlocks, 0);
  // The 16 holders exist even with no levels to fill them; they are just inactive.
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(holder_shown(i));
  EXPECT_FALSE(shown(game::kLevelsNextName));
}

}  // namespace
