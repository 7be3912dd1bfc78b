// The seeded random source: the same seed gives the same numbers, and ranges keep their bounds.
#include "platform/core/World.h"
#include "platform/device/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using namespace platform;

namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<float> first, second, other;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.value());
    second.push_back(b.value());
    other.push_back(c.value());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);

  // A new seed restarts the sequence from its beginning.
  a.set_seed(42);
  EXPECT_EQ(a.seed(), 42u);
  std::vector<float> again;
  for (int i = 0; i < 100; ++i) again.push_back(a.value());
  EXPECT_EQ(again, first);
}

TEST(Random, EngineIsTheStandardMersenneTwister) {
  // The C++ standard fixes the 10000th output of a default-seeded mt19937: the game's numbers are
  // the same with every compiler and library.
  Random r(Random::kDefaultSeed);
  for (int i = 0; i < 9999; ++i) r.next_u32();
  EXPECT_EQ(r.next_u32(), 4123659995u);
  // And our conversions are fixed arithmetic: these values hold on every platform.
  Random fixed(7);
  EXPECT_EQ(fixed.range(0, 1000), 76);
  EXPECT_FLOAT_EQ(fixed.value(), 0.22733907f);
}

TEST(Random, ValueAndFloatRangeStayInsideTheirBounds) {
  Random r(1);
  for (int i = 0; i < 20000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float f = r.range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 4.0f);
    const float reversed = r.range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(r.range(5.0f, 5.0f), 5.0f);
}

TEST(Random, IntegerRangeExcludesItsUpperBoundAndIsEven) {
  Random r(2024);
  std::array<int, 4> counts{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = r.range(1, 5);  // a tile's turn: 1 to 4 quarter turns
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    ++counts[static_cast<std::size_t>(v - 1)];
  }
  for (int count : counts) {
    EXPECT_GT(count, kDraws / 4 * 95 / 100);
    EXPECT_LT(count, kDraws / 4 * 105 / 100);
  }
}

TEST(Random, IntegerRangeEdges) {
  Random r(3);
  EXPECT_EQ(r.range(7, 8), 7);
  EXPECT_EQ(r.range(7, 7), 7);  // empty: the lower bound
  EXPECT_EQ(r.range(7, 2), 7);
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  for (int i = 0; i < 1000; ++i) {
    const int v = r.range(lo, hi);
    ASSERT_LT(v, hi);
    const int n = r.range(-3, 0);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 0);
  }
}

TEST(Random, IsAWorldService) {
  World world;
  Random random(world, 99);
  EXPECT_EQ(&world.service<Random>(), &random);
  EXPECT_EQ(world.service<Random>().seed(), 99u);
}

}  // namespace
