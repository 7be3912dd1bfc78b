// The board's palettes against the eyes they are made for: every pair of tile looks that meet on a
// catalogue board stays apart (by colour, or by a visible mark or shape), and the colour maths
// behind that verdict matches its published references.
#include "game/state/LevelFile.h"
#include "game/view/Palette.h"
#include "tools/colourcheck/BoardColours.h"
#include "tools/colourcheck/ColourVision.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using colours::Lab;
using colours::Rgb;
using colours::TileLook;
using colours::Vision;

std::vector<game::Level> catalogue() {
  std::vector<game::Level> levels;
  const std::filesystem::path folder = std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    game::LevelFileResult read = game::read_level_file(entry.path(), game::LevelFileRules::Record);
    if (read) levels.push_back(std::move(*read.level));
  }
  return levels;
}

// Reference pairs of the CIEDE2000 formula's authors (Sharma, Wu and Dalal 2005), chosen to take
// every branch: the hue wrap, a grey, a chroma step and a large difference.
TEST(ColourMaths, DeltaE2000MatchesThePublishedPairs) {
  struct Pair {
    Lab x, y;
    float expected;
  };
  const Pair pairs[] = {
      {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
      {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
      {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0011f}, 7.2195f},
      {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
      {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
      {{22.7233f, 20.0904f, -46.6940f}, {23.0331f, 14.9730f, -42.5619f}, 2.0373f},
      {{2.0776f, 0.0795f, -1.1350f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(colours::delta_e(p.x, p.y), p.expected, 2e-3f) << p.x.l << " " << p.x.a << " " << p.x.b;
    EXPECT_NEAR(colours::delta_e(p.y, p.x), p.expected, 2e-3f) << "the difference is symmetric";
  }
}

TEST(ColourMaths, SimulatedEyesLoseTheirAxisAndKeepGreys) {
  const Rgb red{0.8f, 0.1f, 0.1f}, green{0.1f, 0.5f, 0.1f}, blue{0.1f, 0.1f, 0.8f}, yellow{0.8f, 0.8f, 0.1f};
  for (Vision v : colours::kVisions) {
    const Rgb grey = colours::simulate({0.5f, 0.5f, 0.5f}, v);
    EXPECT_NEAR(grey.r, 0.5f, 1e-3f) << colours::vision_name(v);
    EXPECT_NEAR(grey.g, 0.5f, 1e-3f) << colours::vision_name(v);
    EXPECT_NEAR(grey.b, 0.5f, 1e-3f) << colours::vision_name(v);
  }
  const float normal_rg = colours::seen_difference(red, green, Vision::Normal);
  EXPECT_LT(colours::seen_difference(red, green, Vision::Deuteranopia), normal_rg * 0.5f);
  EXPECT_LT(colours::seen_difference(red, green, Vision::Protanopia), normal_rg * 0.6f);
  EXPECT_GT(colours::seen_difference(red, green, Vision::Tritanopia), normal_rg * 0.6f) << "tritanopes keep red-green";
  EXPECT_LT(colours::seen_difference(blue, yellow, Vision::Tritanopia),
            colours::seen_difference(blue, yellow, Vision::Normal) * 0.7f);
  EXPECT_NEAR(colours::seen_difference(red, {0.1f, 0.1f, 0.8f}, Vision::Greyscale),
              std::abs(colours::to_lab(colours::simulate(red, Vision::Greyscale)).l -
                       colours::to_lab(colours::simulate(blue, Vision::Greyscale)).l),
              0.5f)
      << "without hue only lightness is left";
}

TEST(Palettes, NeighbouringTilesStayApartForTheEyesEachPaletteServes) {
  const std::vector<game::Level> levels = catalogue();
  ASSERT_GE(levels.size(), 100u);
  const auto pairs = colours::neighbouring_looks(levels);
  ASSERT_GE(pairs.size(), 20u);
  for (game::Palette palette : game::kPalettes) {
    const game::LookColours& c = game::look_colours(palette);
    for (Vision vision : colours::served_visions(palette))
      for (const auto& [x, y] : pairs) {
        const colours::Verdict v = colours::compare_looks(x, y, c, vision);
        EXPECT_TRUE(v.passes()) << game::palette_name(palette) << ", " << colours::vision_name(vision) << ": "
                                << colours::look_name(x) << " next to " << colours::look_name(y) << " differ by ΔE "
                                << v.colour_difference << " with no visible mark or shape between them";
      }
  }
}

// The characters differ in shape (a round body with a leaf, a block with an antenna); by colour
// they should also stand out from each other and from the floors they start, walk and meet on, for
// every kind of eyes that still sees hues.
TEST(Palettes, TheCharactersStandOutFromEachOtherAndFromTheFloorsTheyMostlyStandOn) {
  const TileLook floors[] = {TileLook::Ground, TileLook::Stone, TileLook::ZadaStart, TileLook::RevuStart,
                             TileLook::Meeting};
  for (game::Palette palette : game::kPalettes) {
    const game::LookColours& c = game::look_colours(palette);
    for (Vision vision : colours::served_visions(palette)) {
      if (vision == Vision::Greyscale) continue;
      const Rgb zada = colours::rgb_of(c.zada), revu = colours::rgb_of(c.revu);
      EXPECT_GE(colours::seen_difference(zada, revu, vision), colours::kEnoughDifference)
          << game::palette_name(palette) << ", " << colours::vision_name(vision);
      for (TileLook floor : floors) {
        const Rgb top = colours::swatch(floor, c).average();
        for (const auto& [who, colour] : {std::pair{"Zada", zada}, std::pair{"Revu", revu}})
          EXPECT_GE(colours::seen_difference(colour, top, vision), colours::kEnoughDifference)
              << game::palette_name(palette) << ", " << colours::vision_name(vision) << ": " << who << " on "
              << colours::look_name(floor);
      }
    }
  }
}

}  // namespace
