// Templates and the object pool: instance names and poses, errors, reuse and reset, scene lifetime.
#include "SceneFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace platform;
using scenetest::Noter;

namespace {

// Checks what callers of the object pool can see: object state, journal entries and logged errors.
// Spawning gives out an object at a world pose, despawning puts it away idle, and a later spawn of
// the same pool and name takes the idle one before building another. The tile template counts its
// builds, which tells reuse from construction, and its two journal components show the order of
// messages. Scene loads come last, since they remove live and idle instances alike.
bool same_rotation(const Quat& a, const Quat& b) {
  // A quaternion and its negation describe the same rotation, hence the absolute value. For unit
  // quaternions the dot product is the cosine of half the angle between them, so the bound of
  // 0.99999 lets through about half a degree.
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class PoolTest : public scenetest::SceneFixture {
 protected:
  PoolTest() {
    // A tile: a root with a mesh child, both with a journal component.
    templates.add("EmptyTile1", [this](World& w) -> GameObject& {
      ++tile_builds;
      GameObject& root = w.create("built-tile");
      // Tag, layer and scale get values that the respawn test later overwrites, so it can tell
      // whether they are restored.
      root.set_tag("Tile");
      root.set_layer(3);
      root.set_local_scale(Vec3{1.0f, 0.5f, 1.0f});
      root.add_component<Noter>(journal, "tile");
      w.create("Mesh", &root).add_component<Noter>(journal, "mesh");
      return root;
    });
    templates.add("Star", [](World& w) -> GameObject& { return w.create("star"); });
    templates.add("Zada", [](World& w) -> GameObject& { return w.create("zada"); });
    pool.add_pool("Tiles", {"EmptyTile1", "HorVertStillTile"});  // the second has no template
    pool.add_pool("Extra", {"Star"});
    pool.add("Characters", "Zada");
    scenes.register_scene("Level1", 1, [](World&) {});
    scenes.register_scene("Level2", 2, [](World&) {});
  }

  int tile_builds = 0;
};

TEST_F(PoolTest, TemplatesBuildByNameAndRefuseUnknownOrDuplicateNames) {
  GameObject* star = templates.instantiate("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->name(), "star");  // a plain instantiation keeps the builder's name
  EXPECT_TRUE(templates.has("Star"));

  EXPECT_EQ(templates.instantiate("Comet"), nullptr);
  EXPECT_EQ(errors(), 1);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"Comet\""));

  // The name is taken, so this add is refused with a second error and the first builder stays in
  // use.
  templates.add("Star", [](World& w) -> GameObject& { return w.create("other star"); });
  EXPECT_EQ(errors(), 2);
  EXPECT_EQ(templates.instantiate("Star")->name(), "star");
}

TEST_F(PoolTest, SpawnGivesALiveInstanceNamedAfterItsTemplateAtTheWorldPose) {
  GameObject& board = world.create("Board");
  board.set_position(Vec3{10.0f, 0.0f, 5.0f});
  board.set_local_yaw(90.0f);
  struct Case {
    const char* pool;
    const char* name;
    Vec3 position;
    float yaw;
    GameObject* parent;
  };
  const Case cases[] = {
      {"Tiles", "EmptyTile1", {2.0f, 0.0f, 3.0f}, 0.0f, nullptr},
      {"Tiles", "EmptyTile1", {4.0f, 0.5f, -1.0f}, 180.0f, &board},
      {"Extra", "Star", {2.0f, 0.35f, 3.0f}, 0.0f, &board},
      {"Characters", "Zada", {0.0f, 10.0f, 0.0f}, -90.0f, nullptr},
  };
  // No case despawns its object, so both tile cases build a fresh one, which gives the two spawn
  // notes for tile and for mesh counted below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = pool.spawn(c.pool, c.name, c.position, yaw_rotation(c.yaw), c.parent);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), c.name);
    EXPECT_EQ(object->parent(), c.parent);
    // The pose is in world space even under a parent: the second case must end at (4, 0.5, -1)
    // although the board sits at (10, 0, 5) turned by 90 degrees.
    EXPECT_TRUE(approx_equal(object->position(), c.position));
    EXPECT_TRUE(same_rotation(object->rotation(), yaw_rotation(c.yaw)));
    EXPECT_TRUE(object->active_in_hierarchy());
    EXPECT_TRUE(pool.is_spawned(*object));
    EXPECT_NE(world.find(c.name), nullptr);
  }
  // Children of the template come along; every object of a fresh instance is told it spawned.
  EXPECT_EQ(journal.count("tile:OnSpawned"), 2u);
  EXPECT_EQ(journal.count("mesh:OnSpawned"), 2u);
  EXPECT_EQ(errors(), 0);
}

TEST_F(PoolTest, UnknownPoolOrTemplateLogsOneLineNamingBothAndSpawnsNothing) {
  struct Case {
    const char* pool;
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"Decor", "EmptyTile1", "no such pool"},
      {"Tiles", "Star", "no such template"},
      {"Tiles", "HorVertStillTile", "not registered"},
  };
  // Refused spawns must not leave an object behind, so the count is taken before the first one.
  const std::size_t objects = world.object_count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    captured.clear();
    EXPECT_EQ(pool.spawn(c.pool, c.name, Vec3{0.0f}, Quat{1.0f, 0.0f, 0.0f, 0.0f}), nullptr);
    const std::vector<LogLine> lines = captured.lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0].text;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(line.find(std::string("\"") + c.pool + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("\"") + c.name + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
  EXPECT_EQ(world.object_count(), objects);
  host.run_frames(1);
}

TEST_F(PoolTest, DespawnPutsTheInstanceAwayAndRespawnResetsAndReusesIt) {
  GameObject& board = world.create("Board");
  GameObject* tile = pool.spawn("Tiles", "EmptyTile1", Vec3{1.0f, 0.0f, 1.0f}, yaw_rotation(0.0f), &board);
  ASSERT_NE(tile, nullptr);
  const ObjRef ref = tile->ref();
  auto* noter = tile->get_component<Noter>();
  host.run_frames(1);

  // The game changes the instance the way the board does, and leaves work running on it.
  tile->set_name("StartLeft");
  tile->set_tag("Moved");
  tile->set_layer(8);
  tile->set_local_scale(Vec3{2.0f});
  // Due after half a second; the full second run after the despawn would deliver it if the despawn
  // did not cancel it.
  noter->invoke("Later", 0.5);
  int ticks = 0;
  const RoutineId routine = noter->start_routine(noter->tick(&ticks));
  journal.events.clear();

  // The instance is told first and disabled afterwards, root before child both times, so handlers
  // of the message run before their component is disabled.
  pool.despawn(*tile);
  EXPECT_EQ(journal.events,
            (std::vector<std::string>{"tile:OnDespawned", "mesh:OnDespawned", "tile:OnDisable", "mesh:OnDisable"}));
  EXPECT_FALSE(tile->active_self());
  EXPECT_EQ(tile->parent(), nullptr);
  EXPECT_FALSE(pool.is_spawned(*tile));
  EXPECT_EQ(pool.idle_count("Tiles", "EmptyTile1"), 1u);
  EXPECT_FALSE(noter->is_running(routine));
  EXPECT_FALSE(noter->is_invoking());

  // Idle, the instance is neither found nor called; its old parent can go without it.
  const int ticks_when_despawned = ticks;
  // Had the tile stayed a child of the board it would be destroyed here too, and its reference
  // would no longer be alive.
  world.destroy(board);
  host.run_seconds(1.0);
  EXPECT_TRUE(ref.alive());
  EXPECT_EQ(world.find("StartLeft"), nullptr);
  EXPECT_EQ(journal.count("tile:Later"), 0u);
  EXPECT_EQ(ticks, ticks_when_despawned);

  journal.events.clear();
  GameObject* again = pool.spawn("Tiles", "EmptyTile1", Vec3{-3.0f, 0.5f, 2.0f}, yaw_rotation(90.0f));
  // The same address together with a build count of 1 shows reuse. The checks that follow show
  // that the game's changes to name, tag, layer and scale are gone.
  ASSERT_EQ(again, tile);
  EXPECT_EQ(tile_builds, 1);
  EXPECT_EQ(again->name(), "EmptyTile1");
  EXPECT_EQ(again->tag(), "Tile");
  EXPECT_EQ(again->layer(), 3);
  EXPECT_TRUE(approx_equal(again->local_scale(), Vec3{1.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(approx_equal(again->position(), Vec3{-3.0f, 0.5f, 2.0f}));
  EXPECT_NEAR(again->yaw(), 90.0f, 1e-3f);
  EXPECT_TRUE(again->active_in_hierarchy());
  // Enabling comes before the spawn message, the reverse of putting away, so a handler of
  // OnSpawned finds its component already enabled.
  EXPECT_EQ(journal.events,
            (std::vector<std::string>{"tile:OnEnable", "mesh:OnEnable", "tile:OnSpawned", "mesh:OnSpawned"}));
  EXPECT_EQ(pool.idle_count("Tiles", "EmptyTile1"), 0u);

  // With the idle one taken, the next spawn builds a fresh instance.
  EXPECT_NE(pool.spawn("Tiles", "EmptyTile1", Vec3{0.0f}, yaw_rotation(0.0f)), again);
  EXPECT_EQ(tile_builds, 2);
  EXPECT_EQ(errors(), 0);
}

TEST_F(PoolTest, DespawningWhatThePoolDidNotGiveOrTwiceIsLogged) {
  GameObject& loose = world.create("Loose");
  const ObjRef loose_ref = loose.ref();
  pool.despawn(loose);
  EXPECT_EQ(errors(), 1);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"Loose\""));
  host.run_frames(1);
  EXPECT_FALSE(loose_ref.alive());  // destroyed instead, as the caller wanted it gone

  GameObject* star = pool.spawn("Extra", "Star", Vec3{0.0f}, yaw_rotation(0.0f));
  pool.despawn(*star);
  pool.despawn(*star);
  // One error came from the loose object and one from the second despawn, which must not list the
  // star as idle twice, or two callers could be given the same object.
  EXPECT_EQ(errors(), 2);
  EXPECT_EQ(pool.idle_count("Extra", "Star"), 1u);
  // Both spawns hand out the one instance only once.
  EXPECT_EQ(pool.spawn("Extra", "Star", Vec3{0.0f}, yaw_rotation(0.0f)), star);
  EXPECT_NE(pool.spawn("Extra", "Star", Vec3{0.0f}, yaw_rotation(0.0f)), star);
}

TEST_F(PoolTest, InstancesBelongToTheSceneAndIdleOnesDoNotSurviveALoad) {
  scenes.load("Level1");
  GameObject* live = pool.spawn("Tiles", "EmptyTile1", Vec3{0.0f}, yaw_rotation(0.0f));
  GameObject* idle = pool.spawn("Tiles", "EmptyTile1", Vec3{1.0f, 0.0f, 0.0f}, yaw_rotation(0.0f));
  const ObjRef live_ref = live->ref();
  const ObjRef idle_ref = idle->ref();
  GameObject& keeper = world.create("Keeper");
  keeper.set_outlives_scene(true);
  GameObject* kept = pool.spawn("Extra", "Star", Vec3{0.0f}, yaw_rotation(0.0f), &keeper);
  const ObjRef kept_ref = kept->ref();
  pool.despawn(*idle);
  pool.despawn(*kept);  // leaves the outliving parent, so it is a scene object again

  // The first load ran at once because no frame had passed; this one waits for the end of a frame,
  // so the frame below is needed before the checks.
  scenes.load("Level2");
  host.run_frames(1);
  EXPECT_FALSE(live_ref.alive());
  EXPECT_FALSE(idle_ref.alive());
  EXPECT_FALSE(kept_ref.alive());
  EXPECT_EQ(pool.idle_count("Tiles", "EmptyTile1"), 0u);
  EXPECT_EQ(pool.idle_count("Extra", "Star"), 0u);

  GameObject* fresh = pool.spawn("Tiles", "EmptyTile1", Vec3{0.0f}, yaw_rotation(0.0f));
  ASSERT_NE(fresh, nullptr);
  // Two tiles were built for Level1 and neither is left to reuse, so this spawn makes the third.
  EXPECT_EQ(tile_builds, 3);
  EXPECT_EQ(errors(), 0);
}

}  // namespace
