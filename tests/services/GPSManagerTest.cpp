// The games service manager: the nineteen conditions at their boundaries, one unlock per id, the
// three scores, sign-in outcomes and the two buttons; with a recording service and the local one.
#include "game/services/Achievements.h"
#include "game/services/GPSManager.h"
#include "platform/device/Settings.h"
#include "platform/online/LocalGamesService.h"
#include "platform/ui/Button.h"
#include "tests/services/ServicesFixture.h"

#include <algorithm>

using namespace game;
using platform::LogLevel;

namespace {

// Fixture with a recording games service, which notes unlocks, scores, screens and sign-ins in the
// order they are requested. Tests either call the manager's passes directly or run frames, so that
// its Start and the service's answers do the work.
class GPSManagerTest : public test::ServicesFixture {
 protected:
  static constexpr std::size_t kCatalogue = 100;

  // A player with these counts: `levels` completed records holding `stars` stars between them, in
  // a catalogue of kCatalogue levels.
  static void SetProgress(int levels, int stars, int medals, int hints) {
    GameAA& aa = GameManager::AA();
    aa.levels.assign(kCatalogue, Level{});
    aa.levelProps.clear();
    // Enough records for both counts: one more than the completed levels, and room for the stars
    // at three to a record. 4 levels and 49 stars give max(5, 17) = 17 records: sixteen hold 48
    // stars and the last holds 1. Records from the fifth on carry stars without being completed.
    const int records = std::max(levels + 1, stars / 3 + 1);
    int left = stars;
    for (int i = 0; i < records; ++i) {
      const int s = std::min(left, 3);
      left -= s;
      aa.levelProps.push_back(Props(i, s, i < levels));
    }
    aa.totalMedals = medals;
    aa.availableHints = hints;
  }

  GPSManager& AddManager(bool withButtons = false) {
    platform::GameObject& o = world.create("GPS");
    GPSManager& m = o.add_component<GPSManager>();
    if (withButtons) {
      // The buttons are in place before the first frame, so they are there when the manager starts
      // and wires them.
      m.goals = ButtonRef("Goals");
      m.achievements = ButtonRef("Achievements");
    }
    return m;
  }

  platform::Ref<platform::Button> ButtonRef(const char* name) {
    platform::Button& b = world.create(name).add_component<platform::Button>();
    return b.ref_as(&b);
  }

  // The role names of the rows unlocked, in the order they were requested.
  std::vector<std::string> Unlocked() const { return games.progress; }

  test::RecordingGamesService games{world, queue};
};

TEST_F(GPSManagerTest, EachConditionHoldsFromItsThresholdOn) {
  for (const AchievementRule& rule : kAchievementRules) {
    SCOPED_TRACE(std::string(rule.role));
    // Puts n into the one field the rule counts and leaves the others at 0, so a rule that looked
    // at the wrong field would fail.
    const auto counts = [&](std::int32_t n) {
      AchievementCounts c;
      c.catalogueLevels = 100;
      switch (rule.counted) {
        case Counted::CompletedLevels:
          c.completedLevels = n;
          break;
        case Counted::Medals:
          c.medals = n;
          break;
        case Counted::AvailableHints:
          c.availableHints = n;
          break;
        case Counted::Stars:
          c.stars = n;
          break;
        case Counted::Always:
          break;
      }
      return c;
    };
    // The threshold depends on the rule and the catalogue size, not on n, so counts(0) is enough
    // to ask for it. For the whole-catalogue row it is 100.
    const std::int32_t atLeast = Threshold(rule, counts(0));
    EXPECT_TRUE(Holds(rule, counts(atLeast)));
    EXPECT_TRUE(Holds(rule, counts(atLeast + 1)));
    // An Always rule has no count that could fall below its threshold, so there is no lower side
    // to check.
    if (rule.counted != Counted::Always) {
      EXPECT_FALSE(Holds(rule, counts(atLeast - 1)));
    }
  }
}

TEST_F(GPSManagerTest, TheTableHoldsTheNineteenConditionsInOrder) {
  struct Row {
    const char* role;
    Counted counted;
    int atLeast;
  } expected[] = {
      {"signedIn", Counted::Always, 0},          {"firstLevel", Counted::CompletedLevels, 1},
      {"firstMedal", Counted::Medals, 1},        {"levels1", Counted::CompletedLevels, 5},
      {"hints1", Counted::AvailableHints, 5},    {"stars1", Counted::Stars, 50},
      {"levels2", Counted::CompletedLevels, 25}, {"medals2", Counted::Medals, 5},
      {"stars2", Counted::Stars, 100},           {"levels3", Counted::CompletedLevels, 50},
      {"hints2", Counted::AvailableHints, 15},   {"levels4", Counted::CompletedLevels, 75},
      {"medals3", Counted::Medals, 10},          {"stars3", Counted::Stars, 150},
      {"levels5", Counted::CompletedLevels, 90}, {"hints3", Counted::AvailableHints, 25},
      {"medals4", Counted::Medals, 15},          {"levels6", Counted::CompletedLevels, kCatalogueSize},
      {"medals5", Counted::Medals, 20},
  };
  // Has to stop the test on a mismatch: the loop runs over kAchievementRules, and a longer table
  // would read past the end of expected.
  ASSERT_EQ(std::size(expected), kAchievementRules.size());
  for (std::size_t i = 0; i < kAchievementRules.size(); ++i) {
    EXPECT_EQ(kAchievementRules[i].role, expected[i].role);
    EXPECT_EQ(kAchievementRules[i].counted, expected[i].counted) << expected[i].role;
    EXPECT_EQ(kAchievementRules[i].atLeast, expected[i].atLeast) << expected[i].role;
    // Rules and setting keys are paired by index alone. A row added to or moved in one table but
    // not the other would give achievements their neighbours' ids.
    EXPECT_EQ(platform::setting::kAchievements[i], "achievements/" + std::string(expected[i].role));
  }
}

TEST_F(GPSManagerTest, TheWholeCatalogueIsTheLastLevelsThreshold) {
  // kCatalogueSize is a marker and not a count: the real threshold is taken from catalogueLevels.
  // With 7 levels, 7 completed hold and 6 do not.
  const AchievementRule& every = *std::find_if(kAchievementRules.begin(), kAchievementRules.end(),
                                               [](const AchievementRule& r) { return r.atLeast == kCatalogueSize; });
  EXPECT_EQ(every.role, "levels6");
  struct Case {
    int catalogue, completed;
    // The last case is the exception: in an empty catalogue 0 of 0 would meet a plain "at least"
    // comparison, yet the condition must not hold.
    bool holds;
  } cases[] = {{100, 100, true}, {100, 99, false}, {7, 7, true}, {7, 6, false}, {0, 0, false}};
  for (const Case& c : cases) {
    AchievementCounts counts;
    counts.catalogueLevels = c.catalogue;
    counts.completedLevels = c.completed;
    EXPECT_EQ(Holds(every, counts), c.holds) << c.completed << " of " << c.catalogue;
  }
}

TEST_F(GPSManagerTest, APassUnlocksExactlyTheRowsWhoseConditionsHold) {
  // The second and third cases lie on either side of the limits: 4 levels and 49 stars miss
  // levels1 and stars1, while 5 and 50 reach both. The third's 4 medals and 4 hints stay one short
  // of medals2 and hints1.
  struct Case {
    int levels, medals, hints, stars;
    std::vector<std::string> rows;  // empty: every row but `except`
    std::string_view except;
  } cases[] = {
      {0, 0, 0, 0, {"signedIn"}, {}},
      {4, 2, 3, 49, {"signedIn", "firstLevel", "firstMedal"}, {}},
      {5, 4, 4, 50, {"signedIn", "firstLevel", "firstMedal", "levels1", "stars1"}, {}},
      {99, 20, 25, 150, {}, "levels6"},  // one level short of the whole catalogue
      {100, 20, 25, 150, {}, {}},        // all nineteen
  };
  // Not const, because an empty row list is filled in below.
  for (Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.levels << " levels, " << c.medals << " medals, " << c.hints << " hints, "
                                      << c.stars << " stars");
    if (c.rows.empty()) {
      // Filled in table order, since the comparison with Unlocked() also checks the order of the
      // requests.
      for (const AchievementRule& r : kAchievementRules)
        if (r.role != c.except) c.rows.emplace_back(r.role);
    }
    SetProgress(c.levels, c.stars, c.medals, c.hints);
    // The recorder is shared by all cases, so the previous case's unlocks have to go.
    games.progress.clear();
    games.set_signed_in(true);
    // A new manager for each case: one that was used before remembers what it sent and would skip
    // those rows.
    GPSManager& m = AddManager();
    m.SetAchievements();
    EXPECT_EQ(m.totalLevels, c.levels);
    EXPECT_EQ(m.totalStars, c.stars);
    EXPECT_EQ(Unlocked(), c.rows);
  }
}

TEST_F(GPSManagerTest, ASecondPassCountsTheSameAndSendsNoUnlockTwice) {
  SetProgress(5, 60, 1, 5);
  games.set_signed_in(true);
  GPSManager& m = AddManager();
  m.SetAchievements();
  const std::vector<std::string> first = Unlocked();
  const int stars = m.totalStars;
  const int levels = m.totalLevels;
  // Counting has to start again from zero: added to the first pass, the 60 stars would become 120.
  m.SetAchievements();
  EXPECT_EQ(m.totalStars, stars);
  EXPECT_EQ(m.totalLevels, levels);
  EXPECT_EQ(Unlocked(), first);
  for (const std::string& id : first) EXPECT_TRUE(m.mUnlockedAchievements.at(id));
}

TEST_F(GPSManagerTest, UnlocksTheServiceAlreadyHasAreNotSentAgainOnceItsListArrives) {
  // One completed level and 3 stars meet signedIn and firstLevel and no other row, exactly the two
  // the service already has, so nothing is left to send.
  SetProgress(1, 3, 0, 0);
  games.set_signed_in(true);
  // levels1 is listed but locked. It must not be remembered as unlocked, or the manager would hold
  // back the unlock once the player earns it.
  games.unlocked_on_service = {{"signedIn", true}, {"firstLevel", true}, {"levels1", false}};
  GPSManager& m = AddManager();
  m.LoadAchievements();
  // The list is an answer from the service and arrives while a frame runs.
  Frames(1);
  EXPECT_TRUE(m.mUnlockedAchievements.count("signedIn"));
  EXPECT_FALSE(m.mUnlockedAchievements.count("levels1"));
  m.SetAchievements();
  EXPECT_TRUE(Unlocked().empty());
}

TEST_F(GPSManagerTest, SignedOutUnlocksAreSkippedAndNotRemembered) {
  GPSManager& m = AddManager();
  // A skipped call must not mark the id as sent. If it did, the same call after the sign-in would
  // be dropped as a repeat.
  m.UnlockAchievement("signedIn");
  EXPECT_TRUE(Unlocked().empty());
  EXPECT_TRUE(m.mUnlockedAchievements.empty());
  games.set_signed_in(true);
  m.UnlockAchievement("signedIn");
  EXPECT_EQ(Unlocked(), std::vector<std::string>{"signedIn"});
}

TEST_F(GPSManagerTest, TheThreeScoresGoOutInOrderFromFreshCounts) {
  // Eight records: six with 3 stars, one with 1 and one with none, which makes 19, and the first
  // seven are completed.
  SetProgress(7, 19, 3, 0);
  games.set_signed_in(true);
  GPSManager& m = AddManager();
  m.SetAchievements();
  m.SetLeaderBoards();
  // The order is part of the check: levels, stars, medals, the same order as the setting keys,
  // where index 2 is the medals board.
  const std::vector<std::pair<std::string, std::int32_t>> expected{{"levels", 7}, {"stars", 19}, {"medals", 3}};
  EXPECT_EQ(games.scores, expected);
}

TEST_F(GPSManagerTest, AStartWhileSignedInSendsAtOnceWithoutSigningInAgain) {
  SetProgress(1, 2, 0, 0);
  games.set_signed_in(true);
  // Nothing is called on the manager here; its own start in the first frame has to find the
  // service signed in and send.
  AddManager();
  Frames(1);
  EXPECT_EQ(games.sign_ins, 0);
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"signedIn", "firstLevel"}));
  EXPECT_EQ(games.scores.size(), 3u);
}

TEST_F(GPSManagerTest, AStartWhileSignedOutSignsInThenSends) {
  SetProgress(1, 2, 0, 0);
  AddManager();
  Frames(1);  // Start: the sign-in is asked for
  EXPECT_EQ(games.sign_ins, 1);
  EXPECT_TRUE(Unlocked().empty());
  Frames(1);  // its answer
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"signedIn", "firstLevel"}));
  EXPECT_EQ(games.scores.size(), 3u);
  EXPECT_TRUE(captured.contains(LogLevel::Info, "Login successful!"));
  // A sign-in made by the start opens no screen, because no button asked for one.
  EXPECT_TRUE(games.screens.empty());
  EXPECT_EQ(GPSManager::localUserId, "player-1");
}

TEST_F(GPSManagerTest, ARefusedSignInWarnsAndSendsNothingAndALaterTapTriesAgain) {
  games.accept_sign_in = false;
  GPSManager& m = AddManager(true);
  // One frame for the start's request and one for the refusal.
  Frames(2);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "Failed to sign in with Google Play Games."));
  EXPECT_TRUE(Unlocked().empty());
  EXPECT_TRUE(games.scores.empty());
  EXPECT_FALSE(captured.contains("Login successful!"));
  EXPECT_FALSE(GPSManager::localUserId);
  games.accept_sign_in = true;
  // The earlier refusal must not block a new attempt: the tap makes the second sign-in request and
  // keeps its wish for the achievements screen until the answer comes.
  m.achievements->click();
  Frames(1);
  EXPECT_EQ(games.sign_ins, 2);
  EXPECT_EQ(games.screens, std::vector<std::string>{"achievements"});
}

TEST_F(GPSManagerTest, TappingAButtonWhileSignedOutSignsInThenShowsItsScreenLast) {
  struct Case {
    bool achievements;
    const char* screen;
  } cases[] = {{true, "screen achievements"}, {false, "screen leaderboards"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Refusing the start's sign-in leaves the manager signed out, so that the tap is what begins
    // the next one.
    games.accept_sign_in = false;
    GPSManager& m = AddManager(true);
    Frames(2);  // the start's sign-in is refused
    // Drops the calls made by the start, so front() is the tap's own request.
    games.calls.clear();
    games.accept_sign_in = true;
    (c.achievements ? m.achievements : m.goals)->click();
    Frames(1);
    ASSERT_FALSE(games.calls.empty());
    EXPECT_EQ(games.calls.front(), "authenticate");
    // The screen comes after the unlocks and the three scores have been sent.
    EXPECT_EQ(games.calls.back(), c.screen);
    EXPECT_EQ(std::count(games.calls.begin(), games.calls.end(), "progress signedIn"), 1);
    EXPECT_EQ(std::count_if(games.calls.begin(), games.calls.end(),
                            [](const std::string& s) { return s.rfind("score", 0) == 0; }),
              3);
    // The service outlives the round. Left signed in, it would let the next manager start without
    // the refusal this test needs.
    games.set_signed_in(false);
  }
}

TEST_F(GPSManagerTest, WithOneButtonMissingNeitherIsWired) {
  // Built by hand, since AddManager sets both buttons or neither.
  GPSManager& m = world.create("GPS").add_component<GPSManager>();
  m.goals = ButtonRef("Goals");
  Frames(2);
  // goals is present but has no listener: wiring needs both buttons and is not done by halves.
  EXPECT_EQ(m.goals->listener_count(), 0u);
}

TEST_F(GPSManagerTest, TheManagerCreatedLastIsTheInstanceUntilItGoes) {
  GPSManager& first = AddManager();
  EXPECT_EQ(GPSManager::instance.get(), &first);
  GPSManager& second = AddManager();
  EXPECT_EQ(GPSManager::instance.get(), &second);
  world.destroy(second.object());
  Frames(1);
  // The first manager still exists, but instance does not fall back to it; it stays empty after
  // the latest one goes.
  EXPECT_FALSE(GPSManager::instance);
}

TEST_F(GPSManagerTest, IdsComeFromTheSettingsWhenGiven) {
  platform::Settings settings(world);
  // Index 0 is the signedIn row. An id without a setting falls back to its role name, as "levels"
  // shows below.
  settings.set(platform::setting::kAchievements[0], std::string("CgkI-signed-in"));
  settings.set(platform::setting::kLeaderboards[2], std::string("CgkI-medals"));
  games.set_signed_in(true);
  GPSManager& m = AddManager();
  m.SetAchievements();
  m.SetLeaderBoards();
  EXPECT_EQ(Unlocked().front(), "CgkI-signed-in");
  EXPECT_EQ(games.scores[2].first, "CgkI-medals");
  EXPECT_EQ(games.scores[0].first, "levels");
}

// The desktop's own service end to end: sign-in, unlocks kept, the panels' data.
TEST_F(GPSManagerTest, WithTheLocalServiceTheScreensShowThePlayersState) {
  // Takes the place of the recording service in the world. The catalogues get no settings, so rows
  // carry their role names as ids, and the fixed number 7 makes the new player id predictable:
  // local-0000000000000007.
  platform::LocalGamesService local(world, store, queue, AchievementCatalogue(nullptr), LeaderboardCatalogue(nullptr),
                                    [] { return std::uint64_t{7}; });
  // Empty until a screen is shown, which tells a missing screen from one without rows.
  std::optional<platform::AchievementsScreen> shownAchievements;
  std::optional<platform::LeaderboardsScreen> shownBoards;
  local.set_screen_listeners([&](const platform::AchievementsScreen& s) { shownAchievements = s; },
                             [&](const platform::LeaderboardsScreen& s) { shownBoards = s; });
  // 5 levels reach signedIn, firstLevel and levels1, and 1 medal reaches firstMedal. 15 stars and
  // 2 hints stay below the first limits of 50 and 5.
  SetProgress(5, 15, 1, 2);
  GPSManager& m = AddManager(true);
  Frames(2);
  EXPECT_TRUE(m.Authenticated());
  EXPECT_EQ(m.PlayerId(), "local-0000000000000007");
  // The player is signed in by now, so both screens are shown during the clicks and no frame is
  // run before the checks.
  m.achievements->click();
  m.goals->click();
  ASSERT_TRUE(shownAchievements);
  // Locked rows are listed too: all nineteen are there, four of them unlocked.
  ASSERT_EQ(shownAchievements->rows.size(), 19u);
  std::vector<std::string> unlocked;
  for (const auto& row : shownAchievements->rows)
    if (row.unlocked) unlocked.push_back(row.id);
  EXPECT_EQ(unlocked, (std::vector<std::string>{"signedIn", "firstLevel", "firstMedal", "levels1"}));
  ASSERT_TRUE(shownBoards);
  ASSERT_EQ(shownBoards->rows.size(), 3u);
  EXPECT_EQ(shownBoards->rows[0].best, 5);
  EXPECT_EQ(shownBoards->rows[1].best, 15);
  EXPECT_EQ(shownBoards->rows[2].best, 1);
}

}  // namespace
