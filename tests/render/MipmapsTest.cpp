// Mipmaps made on the CPU: coverage-weighted colours in linear light, clear texels coloured from
// their surroundings so filtered edges never darken.
#include "platform/render/Mipmaps.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

Colour texel(const MipLevel& level, int x, int y, bool srgb) {
  Picture p(level.width, level.height);
  p.srgb = srgb;
  p.rgba = level.rgba;
  return p.get(x, y);
}

TEST(MipmapsTest, EveryLevelDownToOneTexelWithOddSidesRoundedDown) {
  Picture p(5, 3, Colour(0.2f, 0.4f, 0.6f, 1.0f));
  std::vector<MipLevel> levels;
  build_mipmaps(p, levels);
  std::vector<std::pair<int, int>> sizes;
  for (const MipLevel& l : levels) sizes.emplace_back(l.width, l.height);
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{5, 3}, {2, 1}, {1, 1}}));
  for (const MipLevel& l : levels) {
    ASSERT_EQ(l.rgba.size(), static_cast<std::size_t>(l.width * l.height * 4));
    EXPECT_NEAR(texel(l, 0, 0, true).g, 0.4f, 0.01f) << "a plain picture stays its colour at every level";
  }
}

TEST(MipmapsTest, AveragesInLinearLightWeightedByCoverage) {
  // Black and white halves average to mid grey in linear light (186 encoded), not 128.
  Picture stripes(2, 2, kWhite);
  stripes.set(0, 0, kBlack);
  stripes.set(0, 1, kBlack);
  std::vector<MipLevel> levels;
  build_mipmaps(stripes, levels);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_NEAR(levels[1].rgba[0], 188, 2);
  EXPECT_EQ(levels[1].rgba[3], 255);

  // A red texel beside three clear ones: the colour stays red, the coverage is a quarter.
  Picture dot(2, 2, kClear);
  dot.set(1, 1, Colour(1.0f, 0.0f, 0.0f, 1.0f));
  build_mipmaps(dot, levels);
  const Colour c = texel(levels[1], 0, 0, true);
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.g, 0.0f, 0.01f);
  EXPECT_NEAR(c.a, 0.25f, 0.01f);
}

TEST(MipmapsTest, ClearTexelsTakeTheColourAroundThemNotBlack) {
  // A white ring on a clear background, as on the meeting tiles: every clear texel must carry
  // the ring's white, or filtering at the ring's edge blends in black.
  Picture ring(8, 8, kClear);
  for (int i = 2; i < 6; ++i) {
    ring.set(i, 2, kWhite);
    ring.set(i, 5, kWhite);
    ring.set(2, i, kWhite);
    ring.set(5, i, kWhite);
  }
  std::vector<MipLevel> levels;
  build_mipmaps(ring, levels);
  for (const MipLevel& level : levels) {
    for (std::size_t i = 0; i < level.rgba.size(); i += 4) {
      EXPECT_GT(level.rgba[i], 250) << "level " << level.width << " texel " << i / 4;
      if (level.rgba[i] <= 250) return;
    }
  }
  EXPECT_EQ(levels[0].rgba[3], 0) << "coverage itself is unchanged";
  EXPECT_EQ(ring.rgba[0], 0) << "the picture itself is left as it is";
}

TEST(MipmapsTest, SeeThroughIsAnyTexelLessThanOpaque) {
  Picture solid(4, 4, kWhite);
  EXPECT_FALSE(has_see_through(solid));
  solid.set(3, 3, Colour(1.0f, 1.0f, 1.0f, 0.9f));
  EXPECT_TRUE(has_see_through(solid));
}

}  // namespace
