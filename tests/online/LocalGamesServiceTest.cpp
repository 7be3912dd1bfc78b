// The desktop games service: a lasting player id, achievements and best scores kept in the save,
// answers on the main thread, and the two screens as data.
#include "platform/device/Log.h"
#include "platform/online/LocalGamesService.h"
#include "platform/storage/SaveStore.h"
#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

std::vector<AchievementInfo> achievements() {
  return {{"signedIn", "Welcome", "Sign in"}, {"firstLevel", "First steps", "Complete a level"}};
}
std::vector<LeaderboardInfo> boards() {
  return {{"levels", "Levels"}, {"stars", "Stars"}};
}

class LocalGamesServiceTest : public ::testing::Test {
 protected:
  LocalGamesServiceTest() { log::set_stderr(false); }
  ~LocalGamesServiceTest() override { log::set_stderr(true); }

  std::unique_ptr<LocalGamesService> make(SaveStore& on) {
    return std::make_unique<LocalGamesService>(on, queue, achievements(), boards(), [this] {
      ++ids_made;
      return std::uint64_t{0x0123456789abcdefULL};
    });
  }

  bool sign_in(GamesService& games) {
    std::optional<bool> outcome;
    games.authenticate([&](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome) << "the answer comes later";
    queue.drain();
    return outcome.value_or(false);
  }

  LogCapture captured;
  test::ScratchFolder folder;
  SaveStore store{folder.path()};
  MainThreadQueue queue;
  int ids_made = 0;
};

TEST_F(LocalGamesServiceTest, ThePlayerIdIsMadeOnceAndKept) {
  auto games = make(store);
  EXPECT_FALSE(games->authenticated());
  EXPECT_EQ(games->player_id(), "");
  ASSERT_TRUE(sign_in(*games));
  EXPECT_TRUE(games->authenticated());
  EXPECT_EQ(games->player_id(), "local-0123456789abcdef");

  auto again = make(store);
  ASSERT_TRUE(sign_in(*again));
  EXPECT_EQ(again->player_id(), "local-0123456789abcdef");
  EXPECT_EQ(ids_made, 1);

  games->sign_out();
  EXPECT_FALSE(games->authenticated());
  EXPECT_EQ(games->player_id(), "");
}

TEST_F(LocalGamesServiceTest, TheMachineIdGivesTheSameIdEachTime) {
  EXPECT_EQ(LocalGamesService::machine_player_id(), LocalGamesService::machine_player_id());
  EXPECT_EQ(LocalGamesService::player_id_text(0xff), "local-00000000000000ff");
}

TEST_F(LocalGamesServiceTest, WithoutASaveDatabaseNobodySignsIn) {
  const std::filesystem::path blocked = folder.path() / "file";
  { std::ofstream(blocked) << "x"; }
  SaveStore closed(blocked / "save");  // a folder inside a file cannot be made
  ASSERT_FALSE(closed.is_open());
  auto games = make(closed);
  EXPECT_FALSE(sign_in(*games));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "no lasting player id"));
}

TEST_F(LocalGamesServiceTest, ProgressAndBestScoresAreKeptInTheSave) {
  {
    auto games = make(store);
    ASSERT_TRUE(sign_in(*games));
    std::vector<bool> answers;
    const auto note = [&](bool ok) { answers.push_back(ok); };
    games->report_progress("firstLevel", 100.0, note);
    games->report_score(12, "levels", note);
    games->report_score(7, "levels", note);  // lower: the best stays
    games->report_progress("nosuch", 100.0, note);
    games->report_score(1, "nosuch", note);
    queue.drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false, false}));
  }
  auto games = make(store);
  ASSERT_TRUE(sign_in(*games));
  const AchievementsScreen screen = games->achievements_screen();
  ASSERT_EQ(screen.rows.size(), 2u);
  EXPECT_EQ(screen.rows[0].title, "Welcome");
  EXPECT_FALSE(screen.rows[0].unlocked);
  EXPECT_TRUE(screen.rows[1].unlocked);
  const LeaderboardsScreen boards_screen = games->leaderboards_screen();
  ASSERT_EQ(boards_screen.rows.size(), 2u);
  EXPECT_EQ(boards_screen.rows[0].best, 12);
  EXPECT_FALSE(boards_screen.rows[1].best);

  std::vector<AchievementState> list;
  games->load_achievements([&](std::vector<AchievementState> l) { list = std::move(l); });
  queue.drain();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].completed);
  EXPECT_TRUE(list[1].completed);
}

TEST_F(LocalGamesServiceTest, SignedOutReportsAreRefusedAndTheListIsEmpty) {
  auto games = make(store);
  std::vector<bool> answers;
  games->report_progress("signedIn", 100.0, [&](bool ok) { answers.push_back(ok); });
  games->report_score(3, "stars", [&](bool ok) { answers.push_back(ok); });
  std::optional<std::vector<AchievementState>> list;
  games->load_achievements([&](std::vector<AchievementState> l) { list = std::move(l); });
  queue.drain();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->empty());
}

TEST_F(LocalGamesServiceTest, ADamagedEntryIsSetAsideAndTheServiceStartsEmpty) {
  ASSERT_TRUE(store.write_entry(LocalGamesService::kEntry, std::vector<std::uint8_t>{1, 2, 3}));
  auto games = make(store);
  ASSERT_TRUE(sign_in(*games));
  EXPECT_FALSE(games->achievements_screen().rows[1].unlocked);
  EXPECT_FALSE(store.has_entry(LocalGamesService::kEntry));
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
}

TEST_F(LocalGamesServiceTest, TheScreensGoToTheirListenersWhenSignedIn) {
  auto games = make(store);
  int achievements_shown = 0;
  int boards_shown = 0;
  games->set_screen_listeners([&](const AchievementsScreen&) { ++achievements_shown; },
                              [&](const LeaderboardsScreen&) { ++boards_shown; });
  games->show_achievements_ui();
  EXPECT_EQ(achievements_shown, 0);
  ASSERT_TRUE(sign_in(*games));
  games->show_achievements_ui();
  games->show_leaderboard_ui();
  EXPECT_EQ(achievements_shown, 1);
  EXPECT_EQ(boards_shown, 1);
}

}  // namespace
