// Swipe directions: the compass sectors of GetSwipeDirection, their boundaries and tolerance, and
// the four diagonals that are moves.
#include "game/input/ScreenGesture.h"
#include "game/state/DirectionTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using game::MoveDir;
using game::ScreenGesture;
using Swipe = ScreenGesture::SwipeDirection;

namespace {

// Angles run counter-clockwise from +x, so at_angle(90) is about (0, 200). The math stays in
// double until the final narrowing.
platform::Vec2 at_angle(float degrees, float length = 200.0f) {
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return platform::Vec2(static_cast<float>(std::cos(radians) * length), static_cast<float>(std::sin(radians) * length));
}

TEST(SwipeDirection, VectorsFallInTheirSectors) {
  struct Row {
    platform::Vec2 dir;
    Swipe swipe;
    MoveDir move;
  };
  // The at_angle rows keep at least 0.1 degrees off the 67.5 and 337.5 boundaries, since rounding
  // in cos and sin could tip an exact boundary either way.
  const Row table[] = {
      {{1, 1}, Swipe::UpperRightDiagonal, MoveDir::Up},
      {{-1, 1}, Swipe::UpperLeftDiagonal, MoveDir::Left},
      {{-1, -1}, Swipe::LowerLeftDiagonal, MoveDir::Down},
      {{1, -1}, Swipe::LowerRightDiagonal, MoveDir::Right},
      {{1, 0}, Swipe::Right, MoveDir::None},
      {{0, 1}, Swipe::Up, MoveDir::None},
      {{-1, 0}, Swipe::Left, MoveDir::None},
      {{0, -1}, Swipe::Down, MoveDir::None},
      {{0, 0}, Swipe::Right, MoveDir::None},  // a zero vector counts as 0 degrees
      {at_angle(67.4f), Swipe::UpperRightDiagonal, MoveDir::Up},
      {at_angle(67.7f), Swipe::Up, MoveDir::None},
      {at_angle(337.4f), Swipe::LowerRightDiagonal, MoveDir::Right},
      {at_angle(337.6f), Swipe::Right, MoveDir::None},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(testing::Message() << row.dir.x << ", " << row.dir.y);
    // Tolerance 1 gives the full sectors: 22.5 degrees to each side of a centre at a multiple of
    // 45.
    const Swipe swipe = ScreenGesture::GetSwipeDirection(row.dir, 1.0f);
    EXPECT_EQ(swipe, row.swipe);
    EXPECT_EQ(ScreenGesture::MoveDirOf(swipe), row.move);
  }
}

// A boundary belongs to the lower sector; from 337.5 degrees on an angle counts as negative.
TEST(SwipeDirection, BoundariesBelongToTheLowerSector) {
  struct Row {
    float angle;
    Swipe swipe;
  };
  // Multiples of 22.5 are exact in float, so the boundary rows test the comparison itself. 337.5
  // counts as -22.5, which is still Right rather than the sector below it. Angles outside one turn
  // wrap: -45 reads as 315 and 405 as 45.
  const Row table[] = {
      {22.5f, Swipe::Right},
      {22.6f, Swipe::UpperRightDiagonal},
      {67.5f, Swipe::UpperRightDiagonal},
      {67.6f, Swipe::Up},
      {112.5f, Swipe::Up},
      {157.5f, Swipe::UpperLeftDiagonal},
      {202.5f, Swipe::Left},
      {247.5f, Swipe::LowerLeftDiagonal},
      {292.5f, Swipe::Down},
      {292.6f, Swipe::LowerRightDiagonal},
      {337.4f, Swipe::LowerRightDiagonal},
      {337.5f, Swipe::Right},
      {359.9f, Swipe::Right},
      {-45.0f, Swipe::LowerRightDiagonal},
      {405.0f, Swipe::UpperRightDiagonal},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.angle);
    EXPECT_EQ(ScreenGesture::DirectionForAngle(row.angle, 1.0f), row.swipe);
  }
}

// Tolerance scales the half width of a sector, so below 1 there are gaps between sectors, and an
// angle in a gap is None.
TEST(SwipeDirection, ToleranceNarrowsTheSectors) {
  EXPECT_EQ(ScreenGesture::DirectionForAngle(30.0f, 0.5f), Swipe::None);  // 45 +- 11.25
  EXPECT_EQ(ScreenGesture::DirectionForAngle(34.0f, 0.5f), Swipe::UpperRightDiagonal);
  EXPECT_EQ(ScreenGesture::DirectionForAngle(45.0f, 0.0f), Swipe::UpperRightDiagonal);  // at least 0.0001
  EXPECT_EQ(ScreenGesture::DirectionForAngle(45.01f, 0.0f), Swipe::None);
  // Unclamped, the half width would be 5 * 22.5 = 112.5 degrees, and 22.6 would lie in Right's
  // sector as well.
  EXPECT_EQ(ScreenGesture::DirectionForAngle(22.6f, 5.0f), Swipe::UpperRightDiagonal);  // clamped to 1
}

TEST(SwipeDirection, NormalizeAngle360) {
  EXPECT_FLOAT_EQ(ScreenGesture::NormalizeAngle360(-90.0f), 270.0f);
  // Full turns come back as 0, not 360.
  EXPECT_FLOAT_EQ(ScreenGesture::NormalizeAngle360(720.0f), 0.0f);
  EXPECT_FLOAT_EQ(ScreenGesture::NormalizeAngle360(370.0f), 10.0f);
  EXPECT_FLOAT_EQ(ScreenGesture::NormalizeAngle360(45.0f), 45.0f);
}

// The angle the game injects for a move (sessions, tests) reads back as that move,
// even at the narrowest tolerance.
TEST(SwipeDirection, EachMovesSwipeAngleReadsBackAsThatMove) {
  for (game::MoveDir dir : {game::MoveDir::Left, game::MoveDir::Right, game::MoveDir::Up, game::MoveDir::Down}) {
    SCOPED_TRACE(static_cast<int>(dir));
    // With tolerance 0 only a sector's centre passes, so kSwipeAngle has to give 45 for Up, 135
    // for Left, 225 for Down and 315 for Right, give or take full turns. An angle of 0 would read
    // as Swipe::Right, which is no move, and fail here.
    EXPECT_EQ(ScreenGesture::MoveDirOf(ScreenGesture::DirectionForAngle(game::kSwipeAngle.at(dir, 0.0f), 0.0f)), dir);
  }
}

}  // namespace
