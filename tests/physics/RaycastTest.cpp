// Ray casts: what a ray hits and what it passes, in which order, and how the box cache follows changes.
#include "PhysicsFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace platform;

namespace physics_test {
namespace {

const Vec3 kOrigin{0.0f};
const Vec3 kAlongX{1.0f, 0.0f, 0.0f};
const Vec3 kAlongZ{0.0f, 0.0f, 1.0f};

class RaycastTest : public PhysicsFixture {
 protected:
  std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& hit : hits) out.push_back(hit.object->name());
    return out;
  }
};

struct RayCase {
  const char* label;
  std::function<void(RaycastTest&)> build;
  Vec3 direction;
  float length;
  LayerMask mask;
  const char* expected;  // name of the nearest object hit, "" for none
  float distance;
  Vec3 origin = kOrigin;
};

TEST_F(RaycastTest, RayRulesTable) {
  const std::vector<RayCase> cases = {
      {"origin inside a box: that box is passed, the next one is hit",
       [](RaycastTest& t) {
         t.box("around", kOrigin, Vec3(2.0f));
         t.box("beyond", Vec3(4, 0, 0));
       },
       kAlongX, 10.0f, kAllLayers, "beyond", 3.5f},
      {"origin on a face, heading in: hit at distance 0", [](RaycastTest& t) { t.box("touching", Vec3(0.5f, 0, 0)); },
       kAlongX, 10.0f, kAllLayers, "touching", 0.0f},
      {"origin on a face, heading out: not hit", [](RaycastTest& t) { t.box("left behind", Vec3(-0.5f, 0, 0)); },
       kAlongX, 10.0f, kAllLayers, "", 0.0f},
      {"trigger on the path is never hit",
       [](RaycastTest& t) {
         t.trigger("volume", Vec3(2, 0, 0));
         t.box("wall", Vec3(4, 0, 0));
       },
       kAlongX, 10.0f, kAllLayers, "wall", 3.5f},
      {"two boxes in line: the nearer one, whatever the creation order",
       [](RaycastTest& t) {
         t.box("far", Vec3(4, 0, 0));
         t.box("near", Vec3(2, 0, 0));
       },
       kAlongX, 10.0f, kAllLayers, "near", 1.5f},
      {"direction is normalised: the distance is in world units", [](RaycastTest& t) { t.box("near", Vec3(2, 0, 0)); },
       Vec3(5, 0, 0), 10.0f, kAllLayers, "near", 1.5f},
      {"layer mask leaves out the masked layer",
       [](RaycastTest& t) {
         t.box("masked", Vec3(2, 0, 0), Vec3(1.0f), Vec3(0.0f), 5);
         t.box("seen", Vec3(4, 0, 0));
       },
       kAlongX, 10.0f, all_except(layer_bit(5)), "seen", 3.5f},
      {"layer mask of one layer sees only that layer",
       [](RaycastTest& t) {
         t.box("other", Vec3(2, 0, 0));
         t.box("chosen", Vec3(4, 0, 0), Vec3(1.0f), Vec3(0.0f), 7);
       },
       kAlongX, 10.0f, layer_bit(7), "chosen", 3.5f},
      {"length exactly to the face counts", [](RaycastTest& t) { t.box("wall", Vec3(2, 0, 0)); }, kAlongX, 1.5f,
       kAllLayers, "wall", 1.5f},
      {"length just short misses", [](RaycastTest& t) { t.box("wall", Vec3(2, 0, 0)); }, kAlongX, 1.499f, kAllLayers,
       "", 0.0f},
      {"length just long hits", [](RaycastTest& t) { t.box("wall", Vec3(2, 0, 0)); }, kAlongX, 1.501f, kAllLayers,
       "wall", 1.5f},
      {"box behind the origin is not hit", [](RaycastTest& t) { t.box("behind", Vec3(-3, 0, 0)); }, kAlongX, 10.0f,
       kAllLayers, "", 0.0f},
      {"ray passing beside a box misses", [](RaycastTest& t) { t.box("beside", Vec3(3, 0, 0.6f)); }, kAlongX, 10.0f,
       kAllLayers, "", 0.0f},
      {"ray along a face touches the box", [](RaycastTest& t) { t.box("grazed", Vec3(3, 0, 0.5f)); }, kAlongX, 10.0f,
       kAllLayers, "grazed", 2.5f},
      {"inactive object is not hit",
       [](RaycastTest& t) {
         t.box("hidden", Vec3(2, 0, 0)).set_active(false);
         t.box("wall", Vec3(4, 0, 0));
       },
       kAlongX, 10.0f, kAllLayers, "wall", 3.5f},
      {"child of an inactive parent is not hit",
       [](RaycastTest& t) {
         GameObject& parent = t.world.create("parent");
         GameObject& child = t.box("child", Vec3(2, 0, 0));
         child.set_parent(&parent);
         parent.set_active(false);
       },
       kAlongX, 10.0f, kAllLayers, "", 0.0f},
      {"disabled collider is not hit",
       [](RaycastTest& t) {
         t.box("off", Vec3(2, 0, 0)).get_component<BoxCollider>()->set_enabled(false);
         t.box("wall", Vec3(4, 0, 0));
       },
       kAlongX, 10.0f, kAllLayers, "wall", 3.5f},
      {"rotated object: offset and extent turn with it",
       [](RaycastTest& t) {
         // Yaw 90 turns +x into -z: the box (4 long in x, centre 1 along x) lies along z from 2 to 6.
         GameObject& beam = t.box("beam", Vec3(0, 0, 5), Vec3(4, 1, 1), Vec3(1, 0, 0));
         beam.set_local_yaw(90.0f);
       },
       kAlongZ, 10.0f, kAllLayers, "beam", 2.0f},
      {"child of a moved and scaled parent",
       [](RaycastTest& t) {
         GameObject& parent = t.world.create("parent");
         GameObject& child = t.world.create("child", &parent);
         child.set_local_position(Vec3(0, 0, 3));
         child.add_component<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
         // Cache the box where it was, then move the parent: the next ray must see the new place.
         EXPECT_TRUE(t.physics.raycast(kOrigin, kAlongZ, 10.0f));
         parent.set_position(Vec3(10, 0, 0));
         parent.set_local_scale(Vec3(2.0f));
       },
       kAlongZ, 10.0f, kAllLayers, "child", 5.0f, Vec3(10, 0, 0)},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    c.build(*this);
    const Vec3 origin = c.origin;
    const auto hit = physics.raycast(origin, c.direction, c.length, c.mask);
    const auto all = physics.raycast_all(origin, c.direction, c.length, c.mask);
    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(hit.has_value());
      EXPECT_TRUE(all.empty());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->object->get_component<BoxCollider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    const Vec3 point = origin + glm::normalize(c.direction) * c.distance;
    EXPECT_TRUE(approx_equal(hit->point, point)) << hit->point.x << " " << hit->point.y << " " << hit->point.z;
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().collider, hit->collider);
  }
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
}

TEST_F(RaycastTest, AllHitsComeNearestFirstAndTiesInCreationOrder) {
  box("c", Vec3(6, 0, 0));
  box("a", Vec3(2, 0, 0));
  box("b", Vec3(4, 0, 0));
  // Three boxes whose near faces stand at the same x: equal distances.
  box("tie1", Vec3(8, 0, 0), Vec3(1, 3, 1));
  GameObject& gone = box("gone", Vec3(20, 0, 0));
  box("tie2", Vec3(8, 0, 0), Vec3(1, 1, 1));
  world.destroy(gone);
  world.flush_destroyed();
  // Made after "tie2" in the slot "gone" left free: creation order, not slot order, decides.
  box("tie3", Vec3(8, 0, 0), Vec3(1, 2, 1));

  std::vector<RaycastHit> hits;
  physics.raycast_all(kOrigin, kAlongX, 100.0f, kAllLayers, hits);
  EXPECT_EQ(names(hits), (std::vector<std::string>{"a", "b", "c", "tie1", "tie2", "tie3"}));
  for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].object->name(), names(hits)[i]);
  EXPECT_FLOAT_EQ(hits[3].distance, hits[5].distance);
  EXPECT_EQ(physics.raycast(kOrigin, kAlongX, 100.0f)->object->name(), "a");

  // A ray that only reaches the tie: the nearest of equal hits is the oldest collider.
  EXPECT_EQ(first_hit(Vec3(7, 0, 0), kAlongX, 1.0f), "tie1");

  // The same vector again: cleared first, filled anew.
  physics.raycast_all(Vec3(5, 0, 0), kAlongX, 100.0f, kAllLayers, hits);
  EXPECT_EQ(names(hits), (std::vector<std::string>{"c", "tie1", "tie2", "tie3"}));
  physics.raycast_all(Vec3(5, 0, 0), -kAlongX, 0.1f, kAllLayers, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(RaycastTest, ChangesToTheObjectOrTheBoxAreSeenByTheNextRay) {
  GameObject& object = box("moving", Vec3(3, 0, 0));
  auto& collider = *object.get_component<BoxCollider>();
  EXPECT_FLOAT_EQ(physics.raycast(kOrigin, kAlongX, 10.0f)->distance, 2.5f);

  object.set_position(Vec3(5, 0, 0));
  EXPECT_FLOAT_EQ(physics.raycast(kOrigin, kAlongX, 10.0f)->distance, 4.5f);

  collider.size = Vec3(3.0f);
  EXPECT_FLOAT_EQ(physics.raycast(kOrigin, kAlongX, 10.0f)->distance, 3.5f);

  collider.center = Vec3(-1, 0, 0);
  EXPECT_FLOAT_EQ(physics.raycast(kOrigin, kAlongX, 10.0f)->distance, 2.5f);

  // Scale stretches the offset too: centre at 5 - 3 = 2, box 9 wide from -2.5: it holds the origin.
  object.set_local_scale(Vec3(3, 1, 1));
  EXPECT_FALSE(physics.raycast(kOrigin, kAlongX, 10.0f));
  EXPECT_FLOAT_EQ(physics.raycast(Vec3(-3, 0, 0), kAlongX, 10.0f)->distance, 0.5f);

  object.set_layer(3);
  EXPECT_FALSE(physics.raycast(Vec3(-3, 0, 0), kAlongX, 10.0f, all_except(layer_bit(3))));
  collider.is_trigger = true;
  EXPECT_FALSE(physics.raycast(Vec3(-3, 0, 0), kAlongX, 10.0f));
}

TEST_F(RaycastTest, WorldBoxIsTheAxisAlignedBoxAroundTheTurnedScaledBox) {
  GameObject& parent = world.create("parent");
  parent.set_position(Vec3(1, 2, 3));
  parent.set_local_yaw(90.0f);
  GameObject& child = world.create("child", &parent);
  child.set_local_position(Vec3(1, 0, 0));  // turned by the parent: 1 along -z
  child.set_local_scale(Vec3(2, 1, 1));
  auto& collider = child.add_component<BoxCollider>(Vec3(0.5f, 0, 0), Vec3(1, 0.5f, 2));
  // The child stands at (1, 2, 2). Its local box, x 0..1 scaled to 0..2 and z ±1, is turned so
  // that local x runs along -z: centre (1, 2, 1), half sizes 1 in x and z, 0.25 in y.
  const Aabb box = collider.world_box();
  EXPECT_TRUE(approx_equal(box.min, Vec3(0, 1.75f, 0))) << box.min.x << " " << box.min.y << " " << box.min.z;
  EXPECT_TRUE(approx_equal(box.max, Vec3(2, 2.25f, 2))) << box.max.x << " " << box.max.y << " " << box.max.z;
  // A right-angle turn keeps the size exact, not grown by rounding.
  EXPECT_FLOAT_EQ(box.size().x, 2.0f);
  EXPECT_FLOAT_EQ(box.size().z, 2.0f);

  // 45 degrees: the box around the turned 2 × 2 square is 2√2 wide.
  parent.set_local_yaw(45.0f);
  EXPECT_NEAR(collider.world_box().size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
}

TEST_F(RaycastTest, UnusableRaysAreRefusedWithOneErrorLineEach) {
  box("wall", Vec3(2, 0, 0));
  struct Bad {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float length;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Bad cases[] = {
      {"zero direction", kOrigin, Vec3(0.0f), 10.0f},
      {"negative length", kOrigin, kAlongX, -1.0f},
      {"length not a number", kOrigin, kAlongX, nan},
      {"direction not a number", kOrigin, Vec3(nan, 0, 0), 10.0f},
      {"origin not a number", Vec3(0, nan, 0), kAlongX, 10.0f},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.label);
    captured.clear();
    EXPECT_FALSE(physics.raycast(c.origin, c.direction, c.length));
    std::vector<RaycastHit> hits(3);
    physics.raycast_all(c.origin, c.direction, c.length, kAllLayers, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(captured.count(LogLevel::Error), 2u);
    EXPECT_TRUE(captured.contains(LogLevel::Error, "ray cast from"));
  }
  // An endless ray is fine.
  captured.clear();
  EXPECT_EQ(first_hit(kOrigin, kAlongX, std::numeric_limits<float>::infinity()), "wall");
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
}

TEST_F(RaycastTest, CollidersJoinWhenTheirObjectFirstWakesAndLeaveWhenDestroyed) {
  GameObject& later = world.create("later");
  later.set_active(false);
  later.set_position(Vec3(2, 0, 0));
  later.add_component<BoxCollider>();
  EXPECT_EQ(first_hit(kOrigin, kAlongX, 10.0f), "");
  later.set_active(true);
  EXPECT_EQ(first_hit(kOrigin, kAlongX, 10.0f), "later");

  world.destroy(later);
  EXPECT_EQ(first_hit(kOrigin, kAlongX, 10.0f), "later");  // still there until the end of the frame
  host.run_frames(1);
  EXPECT_EQ(first_hit(kOrigin, kAlongX, 10.0f), "");
  EXPECT_EQ(physics.collider_count(), 0u);
}

TEST(PhysicsServiceTest, CollidersMadeBeforeTheServiceAreAdoptedAndServicesMayGoFirst) {
  log::set_stderr(false);
  World world;
  GameObject& early = world.create("early");
  early.set_position(Vec3(2, 0, 0));
  early.add_component<BoxCollider>();
  GameObject& hidden = world.create("hidden", &early);
  hidden.set_active(false);
  hidden.add_component<BoxCollider>();
  {
    Physics physics(world);
    EXPECT_EQ(&world.service<Physics>(), &physics);
    EXPECT_EQ(physics.collider_count(), 2u);
    const auto hit = physics.raycast(kOrigin, kAlongX, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &early);
    hidden.set_active(true);  // wakes and joins: must not be counted twice
    EXPECT_EQ(physics.collider_count(), 2u);
    {
      // A second service takes new colliders only; the first keeps its own.
      Physics second(world);
      EXPECT_EQ(second.collider_count(), 0u);
      world.create("newer").add_component<BoxCollider>();
      EXPECT_EQ(second.collider_count(), 1u);
      EXPECT_EQ(physics.collider_count(), 2u);
      world.destroy(early);
      world.flush_destroyed();
      EXPECT_EQ(physics.collider_count(), 0u);
    }
  }
  // The services are gone: frames run on, and the colliders left die quietly.
  HeadlessHost(world).run_frames(2);
  world.create("after").add_component<BoxCollider>();
  world.clear();
  log::set_stderr(true);
}

}  // namespace
}  // namespace physics_test
