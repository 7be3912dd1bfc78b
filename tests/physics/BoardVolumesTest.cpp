// The board's tile and character volumes with the game's probes: forward, downward and tile drop.
#include "PhysicsFixture.h"

#include <cmath>
#include <vector>

using namespace platform;

namespace physics_test {
namespace {

// The volumes the board uses: a tile is 1 × 0.5 × 1 from 0.5 below its position up to it (its top
// is its walking surface); a character is 0.6 × 0.8 × 0.6 from its feet up, on layer 11.
const Vec3 kTileCenter{0.0f, -0.25f, 0.0f};
const Vec3 kTileSize{1.0f, 0.5f, 1.0f};
const Vec3 kCharacterCenter{0.0f, 0.4f, 0.0f};
const Vec3 kCharacterSize{0.6f, 0.8f, 0.6f};
constexpr int kCharacterLayer = 11;
constexpr int kSecondFloorLayer = 8;
// The probes.
constexpr float kForwardProbe = 1.75f;
constexpr float kDownProbe = 0.5f;
constexpr float kTileDropProbe = 1.0f;
const Vec3 kDown{0.0f, -1.0f, 0.0f};
const Vec3 kRight{1.0f, 0.0f, 0.0f};

class BoardVolumesTest : public PhysicsFixture {
 public:
  void SetUp() override {
    PhysicsFixture::SetUp();
    physics.define_layer(kSecondFloorLayer, "SecondFloor");
    board = &world.create("board");
  }
  GameObject& ground(const Vec3& slot) { return tile("ground", slot, kDefaultLayer); }
  GameObject& raised(const Vec3& slot) { return tile("raised", slot + Vec3(0, 0.5f, 0), kSecondFloorLayer); }
  GameObject& tile(const std::string& kind, const Vec3& position, int layer) {
    GameObject& object = world.create(
        kind + " " + std::to_string(static_cast<int>(position.x)) + "," + std::to_string(static_cast<int>(position.z)),
        board);
    object.set_position(position);
    object.set_layer(layer);
    object.add_component<BoxCollider>(kTileCenter, kTileSize);
    return object;
  }
  GameObject& character(const std::string& name, const Vec3& position) {
    GameObject& object = world.create(name);
    object.set_position(position);
    object.set_layer(kCharacterLayer);
    object.add_component<BoxCollider>(kCharacterCenter, kCharacterSize);
    return object;
  }
  std::vector<RaycastHit> forward(const GameObject& who, const Vec3& step) {
    return physics.raycast_all(who.position(), step, kForwardProbe, all_except(layer_bit(kCharacterLayer)));
  }
  std::string below(const GameObject& who) { return first_hit(who.position(), kDown, kDownProbe); }

  GameObject* board = nullptr;
};

TEST_F(BoardVolumesTest, ForwardProbeMeetsRaisedTilesButNotGroundTilesOrCharacters) {
  ground(Vec3(0, 0, 0));
  ground(Vec3(1, 0, 0));
  ground(Vec3(2, 0, 0));
  GameObject& zada = character("Zada", Vec3(0, 0.1f, 0));
  character("Revu", Vec3(1, 0.1f, 0));
  EXPECT_TRUE(forward(zada, kRight).empty());

  GameObject& loose = raised(Vec3(1, 0, 0));
  const auto hits = forward(zada, kRight);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, &loose);
  EXPECT_FLOAT_EQ(hits[0].distance, 0.5f);
  // The game rounds the distance to the tile's position to tell an adjacent tile: about 1.08 here.
  EXPECT_EQ(std::nearbyint(glm::length(loose.position() - zada.position())), 1.0f);

  // A second raised tile right behind: two hits, nearest first.
  GameObject& behind = raised(Vec3(2, 0, 0));
  const auto two = forward(zada, kRight);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].object, &loose);
  EXPECT_EQ(two[1].object, &behind);
  EXPECT_FLOAT_EQ(two[1].distance, 1.5f);
}

TEST_F(BoardVolumesTest, DownwardProbeFindsTheFloorUnderTheCharacterOnBothFloors) {
  ground(Vec3(0, 0, 0));
  raised(Vec3(1, 0, 0));
  ground(Vec3(2, 0, 0));
  GameObject& zada = character("Zada", Vec3(0, 0.1f, 0));
  EXPECT_EQ(below(zada), "ground 0,0");
  EXPECT_NEAR(physics.raycast(zada.position(), kDown, kDownProbe)->distance, 0.1f, 1e-5f);

  // On the second floor (0.6) over the raised tile: that tile, 0.1 below.
  zada.set_position(Vec3(1, 0.6f, 0));
  EXPECT_EQ(below(zada), "raised 1,0");
  // On the second floor over a slot with only a ground tile: nothing within 0.5, so it steps down.
  zada.set_position(Vec3(2, 0.6f, 0));
  EXPECT_EQ(below(zada), "");
  // Stepped down by 0.5 in float steps: the ground tile is met again.
  zada.set_position(Vec3(2, 0.6f - 0.5f, 0));
  EXPECT_EQ(below(zada), "ground 2,0");
  // Over an empty ground slot: nothing, so it falls.
  zada.set_position(Vec3(3, 0.1f, 0));
  EXPECT_EQ(below(zada), "");

  // The partner half a unit below does not count: its box holds the probe's origin.
  GameObject& revu = character("Revu", Vec3(2, 0.1f, 0));
  zada.set_position(revu.position() + Vec3(0, 0.5f, 0));
  EXPECT_EQ(below(zada), "");
}

TEST_F(BoardVolumesTest, TileDropProbeLooksThroughTheSecondFloor) {
  ground(Vec3(2, 0, 0));
  GameObject& pushed = raised(Vec3(2, 0, 0));
  raised(Vec3(3, 0, 0));
  const LayerMask not_second_floor = all_except(physics.mask_of("SecondFloor"));
  // The pushed tile's own top face holds the probe's origin; only the mask keeps it out.
  EXPECT_EQ(first_hit(pushed.position(), kDown, kTileDropProbe), pushed.name());
  EXPECT_EQ(first_hit(pushed.position(), kDown, kTileDropProbe, not_second_floor), "ground 2,0");
  // Over a slot without a ground tile the probe finds nothing, even beside another raised tile.
  pushed.set_position(Vec3(3, 0.5f, 0));
  EXPECT_EQ(first_hit(pushed.position(), kDown, kTileDropProbe, not_second_floor), "");
}

// Counts presses of a switch's trigger volume.
class Button : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
  int enters = 0;
  int stays = 0;
  int exits = 0;
};

TEST_F(BoardVolumesTest, SwitchVolumeOverTheTileTopFeelsOnlyTheCharacterOnIt) {
  GameObject& switch_tile = ground(Vec3(0, 0, 0));
  ground(Vec3(1, 0, 0));
  raised(Vec3(-1, 0, 0));
  GameObject& volume = world.create("switch volume", &switch_tile);
  volume.add_component<BoxCollider>(Vec3(0, 0.25f, 0), Vec3(0.9f, 0.5f, 0.9f), true);
  auto& button = volume.add_component<Button>();
  GameObject& zada = character("Zada", Vec3(1, 0.1f, 0));

  host.run_frames(2);
  EXPECT_EQ(button.enters, 0);  // its own tile, the neighbours and a character next door stay out

  zada.set_position(Vec3(0, 0.1f, 0));
  host.run_frames(3);
  EXPECT_EQ(button.enters, 1);
  EXPECT_EQ(button.stays, 2);
  zada.set_position(Vec3(1, 0.1f, 0));
  host.run_frames(1);
  EXPECT_EQ(button.exits, 1);
}

}  // namespace
}  // namespace physics_test
