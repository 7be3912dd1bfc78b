// Named layers: definitions, refusals, unknown names, and masks built from them.
#include "PhysicsFixture.h"

using namespace platform;

namespace physics_test {
namespace {

using LayerTest = PhysicsFixture;

// Checks the layer table from naming to use in ray queries. Names are defined first, then looked
// up as an index or a mask, and the masks decide which boxes a ray can hit. Refused definitions
// and unknown names are judged by their return value and by the error lines in the captured log.
TEST_F(LayerTest, OnlyDefaultIsNamedAtTheStartAndTheGameNamesItsOwn) {
  EXPECT_EQ(physics.layer_index("Default"), 0);
  EXPECT_EQ(physics.layer_name(0), "Default");
  EXPECT_EQ(physics.layer_name(8), "");
  // An index outside 0..31 gives the same empty name as an unnamed layer.
  EXPECT_EQ(physics.layer_name(40), "");

  EXPECT_TRUE(physics.define_layer(8, "SecondFloor"));
  EXPECT_EQ(physics.layer_index("SecondFloor"), 8);
  EXPECT_EQ(physics.mask_of("SecondFloor"), LayerMask{1} << 8);
  EXPECT_EQ(physics.layer_name(8), "SecondFloor");
  // Every scene may set its layers up again.
  EXPECT_TRUE(physics.define_layer(8, "SecondFloor"));
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
}

TEST_F(LayerTest, BadDefinitionsAreRefusedWithOneErrorLineAndChangeNothing) {
  ASSERT_TRUE(physics.define_layer(8, "SecondFloor"));
  struct Bad {
    int index;
    const char* name;
    const char* reason;
  };
  // The fourth and fifth rows differ: one reuses a name at a free index, the other renames a taken
  // index, which needs the definition above.
  const Bad cases[] = {
      {-1, "Below", "outside 0..31"},
      {32, "Above", "outside 0..31"},
      {3, "", "empty name"},
      {3, "Default", "already layer 0"},
      {8, "Ground", "already named \"SecondFloor\""},
      {0, "Floor", "already named \"Default\""},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the count would carry over, reaching 2 on the second row.
    captured.clear();
    EXPECT_FALSE(physics.define_layer(c.index, c.name));
    EXPECT_EQ(captured.count(LogLevel::Error), 1u);
    EXPECT_TRUE(captured.contains(LogLevel::Error, c.reason));
  }
  EXPECT_EQ(physics.layer_name(0), "Default");
  EXPECT_EQ(physics.layer_name(3), "");
  EXPECT_EQ(physics.layer_index("SecondFloor"), 8);
}

TEST_F(LayerTest, UnknownNamesGiveMinusOneAnEmptyMaskAndAnErrorLine) {
  EXPECT_EQ(physics.layer_index("Nowhere"), -1);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "physics layer \"Nowhere\" is not defined"));
  captured.clear();
  EXPECT_EQ(physics.mask_of("Nowhere"), kNoLayers);
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
  // "Everything except an unknown layer" falls back to everything.
  EXPECT_EQ(all_except(physics.mask_of("Nowhere")), kAllLayers);
}

TEST_F(LayerTest, MasksSelectWhatARaySees) {
  physics.define_layer(8, "SecondFloor");
  // Created before the nearer box at x = 1, so the first hit shows order by distance, not by
  // creation.
  box("ground", Vec3(2, 0, 0));
  box("raised", Vec3(1, 0, 0), Vec3(1.0f), Vec3(0.0f), physics.layer_index("SecondFloor"));
  box("character", Vec3(3, 0, 0), Vec3(1.0f), Vec3(0.0f), 11);
  const Vec3 along_x{1, 0, 0};
  EXPECT_EQ(first_hit(Vec3(0.0f), along_x, 10.0f), "raised");
  EXPECT_EQ(first_hit(Vec3(0.0f), along_x, 10.0f, all_except(physics.mask_of("SecondFloor"))), "ground");
  EXPECT_EQ(first_hit(Vec3(0.0f), along_x, 10.0f, layer_bit(11)), "character");
  EXPECT_EQ(first_hit(Vec3(0.0f), along_x, 10.0f, kNoLayers), "");
  // Of the boxes at x = 1, 2 and 3, only the last is on layer 11, which leaves two.
  EXPECT_EQ(physics.raycast_all(Vec3(0.0f), along_x, 10.0f, all_except(layer_bit(11))).size(), 2u);

  // Indices outside 0..31 give an empty mask, and bit 31 must stay usable as the top bit.
  static_assert(layer_bit(-1) == kNoLayers && layer_bit(32) == kNoLayers && layer_bit(31) == 0x80000000u);
  static_assert(mask_has(all_except(layer_bit(11)), 10) && !mask_has(all_except(layer_bit(11)), 11));
}

}  // namespace
}  // namespace physics_test
