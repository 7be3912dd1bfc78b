// A guest level (one of the player's own, played from the editor): while it plays, the save stays as
// the player left it and loading keeps the guest's record; its end gives the player's record back
// with the settings and hint stock the guest left, and says how the level went.
#include "game/state/DataManager.h"
#include "game/state/GuestPlay.h"
#include "platform/device/Log.h"
#include "tests/state/StateTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class GuestPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    GameAA player;
    player.levels.resize(3);
    player.levels[2].name = "Level1-2";
    player.levelProps = {
        {0, 3, 4, 0, 0, 0, true, true}, {1, 2, 6, 0, 0, 0, true, true}, {2, 0, 0, 0, 0, 0, true, false}};
    player.currentLevelID = 2;
    player.totalStars = 5;
    player.availableHints = 4;
    player.language = "French";
    GameManager::AA(player);
    DataManager::SetStore(&store_);
    ASSERT_TRUE(DataManager::Save());
    saved_ = store_.read_entry(DataManager::kEntry);
  }
  void TearDown() override {
    GuestPlay::End();
    DataManager::SetStore(nullptr);
    GameManager::AA(GameAA{});
    platform::log::set_stderr(true);
  }

  static Level guest_level() {
    Level level;
    level.name = "Level2-Mine";
    return level;
  }

  test::ScratchFolder scratch_;
  platform::SaveStore store_{scratch_.path()};
  std::optional<platform::SaveBytes> saved_;
};

TEST_F(GuestPlayTest, TheGuestPlaysOnARecordOfItsOwnAndTheSaveStaysAsItWas) {
  GuestPlay::Begin(guest_level(), "Editor");
  ASSERT_TRUE(GuestPlay::Active());
  GameAA& guest = GameManager::AA();
  ASSERT_EQ(guest.levels.size(), 1u);
  EXPECT_EQ(guest.levels[0].name, "Level2-Mine");
  EXPECT_EQ(guest.currentLevelID, 0);
  EXPECT_TRUE(guest.levelProps.at(0).levelUnlock);
  EXPECT_EQ(guest.availableHints, 4) << "the player's own hints and settings come along";
  EXPECT_EQ(guest.language, "French");
  // The level scene's own save points and its load at creation.
  guest.levelProps[0].levelComplete = true;
  guest.levelProps[0].bestMoves = 7;
  guest.levelProps[0].stars = 2;
  guest.totalMedals = 1;
  EXPECT_TRUE(DataManager::Save());
  EXPECT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().levels.size(), 1u) << "loading keeps the guest's record";
  EXPECT_EQ(store_.read_entry(DataManager::kEntry), saved_) << "nothing of the guest reached the save";
}

TEST_F(GuestPlayTest, TheEndGivesThePlayersRecordBackWithWhatTheGuestChangedOfTheirOwn) {
  GuestPlay::Begin(guest_level(), "Editor", true);
  EXPECT_TRUE(GuestPlay::Tutorial());
  EXPECT_EQ(GuestPlay::ReturnScene(), "Editor");
  GameAA& guest = GameManager::AA();
  guest.availableHints = 3;  // a hint spent on the guest level
  guest.sfxOnOff = false;
  guest.levelProps[0] = {0, 2, 7, 0, 0, 0, true, true};
  guest.totalStars = 2;
  const auto outcome = GuestPlay::End();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->won);
  EXPECT_EQ(outcome->bestMoves, 7);
  EXPECT_EQ(outcome->stars, 2);
  EXPECT_FALSE(GuestPlay::Active());
  const GameAA& player = GameManager::AA();
  EXPECT_EQ(player.levels.size(), 3u);
  EXPECT_EQ(player.currentLevelID, 2);
  EXPECT_EQ(player.totalStars, 5) << "the guest's stars are not the player's";
  EXPECT_EQ(player.levelProps.at(1).bestMoves, 6);
  EXPECT_EQ(player.availableHints, 3);
  EXPECT_FALSE(player.sfxOnOff);
  EXPECT_FALSE(GuestPlay::End()) << "nothing to end twice";
  EXPECT_TRUE(DataManager::Save()) << "and the saves write again";
  EXPECT_NE(store_.read_entry(DataManager::kEntry), saved_);
}

}  // namespace
}  // namespace game
