// The scoring rules (stars, stored stars, medal, best result) and the field of view the screen's
// shape asks for, as tables of cases.
#include "game/level/LevelsManager.h"
#include "game/level/ScoreRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreRulesTest, StarsMedalAndBestFollowTheMovesAgainstTheTarget) {
  struct Case {
    int target, moves, stars;
    bool medal;
  };
  // T = 12: 12 or fewer give three stars, 13 to 16 two (12 ÷ 16 is exactly 0.75), 17 or more one.
  const Case cases[] = {{12, 11, 3, true},  {12, 12, 3, false}, {12, 13, 2, false}, {12, 16, 2, false},
                        {12, 17, 1, false}, {12, 40, 1, false}, {3, 4, 2, false},   {3, 5, 1, false},
                        {0, 1, 1, false},   {5, 0, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "T " << c.target << ", M " << c.moves);
    EXPECT_EQ(game::StarsForWin(c.target, c.moves), c.stars);
    EXPECT_EQ(game::EarnsMedal(c.target, c.moves), c.medal);
  }
}

TEST(ScoreRulesTest, StoredStarsNeverGoDownAndTheBestIsKept) {
  EXPECT_EQ(game::StoredStarsAfterWin(0, 1), 1);
  EXPECT_EQ(game::StoredStarsAfterWin(3, 1), 3);
  EXPECT_EQ(game::StoredStarsAfterWin(2, 3), 3);
  EXPECT_EQ(game::StoredStarsAfterWin(2, 2), 2);
  EXPECT_EQ(game::BestMovesAfterWin(0, 14), 14) << "no result yet";
  EXPECT_EQ(game::BestMovesAfterWin(12, 14), 12);
  EXPECT_EQ(game::BestMovesAfterWin(14, 12), 12);
}

TEST(FieldOfViewTest, TheScreenShapeChoosesTheFieldOfView) {
  struct Case {
    float aspect, fov;
  };
  const Case cases[] = {{2.4f, 10.8f}, {2.22f, 10.8f}, {2.2f, 11.8f}, {2.0f, 11.8f}, {1.78f, 12.5f},
                        {1.7f, 12.5f}, {1.65f, 13.2f}, {1.6f, 13.2f}, {1.5f, 40.0f}, {1.0f, 40.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::FieldOfViewForAspect(c.aspect, 40.0f), c.fov) << c.aspect;
}

}  // namespace
