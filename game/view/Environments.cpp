// The fifteen sceneries.
#include "game/view/Environments.h"

#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Templates.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace game {

using platform::Colour;
using platform::GameObject;
using platform::hash01;
using platform::MeshBuilder;
using platform::MeshData;
using platform::Vec3;

namespace {

// Builds the sceneries from a table of palettes. register_environments makes each row's ground and
// prop meshes and adds a template that calls build when it is instantiated; the two sides meet
// only through mesh names, so both must form them alike. build places props by hashing the
// environment and prop numbers, which gives the same layout each time for the same board. The
// SceneryPalette it puts on the root hands the sky colour to the fog and the camera at Start.
constexpr float kGroundTop = -0.56f;  // just under the tiles' bottoms, so pistons hide in it
constexpr float kGroundHalf = 60.0f;
constexpr int kProps = 26;
constexpr float kPropMargin = 2.5f;  // clear ground around the board
constexpr float kPropReach = 14.0f;  // how far out props stand

// prop_mesh needs a case for each value: one without a case would be registered as an empty mesh.
// The number also becomes part of the mesh name.
enum class Prop { Tree, Pine, Rock, Crystal, Cactus, Mushroom };

// The rows of kPalettes are filled by position, so the order of these fields matters. A row's
// index is the environment number from 0, while template and mesh names count from 1.
struct Palette {
  Colour ground, sky, accent;
  std::array<Prop, 2> props;
  float particle_rate;  // 0: none
};

// Meadow, forest, desert, snow, night, canyon, beach, autumn, crystal cave, swamp, dusk, mint,
// lava fields, blossom, deep space garden.
const std::array<Palette, kEnvironmentCount> kPalettes{{
    {{0.25f, 0.45f, 0.15f, 1}, {0.45f, 0.65f, 0.9f, 1}, {0.25f, 0.55f, 0.2f, 1}, {Prop::Tree, Prop::Rock}, 4},
    {{0.15f, 0.32f, 0.12f, 1}, {0.35f, 0.55f, 0.6f, 1}, {0.1f, 0.35f, 0.15f, 1}, {Prop::Pine, Prop::Tree}, 6},
    {{0.75f, 0.58f, 0.32f, 1}, {0.9f, 0.75f, 0.5f, 1}, {0.3f, 0.55f, 0.25f, 1}, {Prop::Cactus, Prop::Rock}, 0},
    {{0.85f, 0.88f, 0.95f, 1}, {0.7f, 0.78f, 0.9f, 1}, {0.2f, 0.4f, 0.35f, 1}, {Prop::Pine, Prop::Rock}, 20},
    {{0.08f, 0.12f, 0.2f, 1}, {0.04f, 0.05f, 0.15f, 1}, {0.3f, 0.5f, 0.9f, 1}, {Prop::Crystal, Prop::Pine}, 10},
    {{0.55f, 0.28f, 0.15f, 1}, {0.85f, 0.55f, 0.35f, 1}, {0.5f, 0.25f, 0.12f, 1}, {Prop::Rock, Prop::Cactus}, 0},
    {{0.9f, 0.8f, 0.55f, 1}, {0.4f, 0.75f, 0.9f, 1}, {0.2f, 0.6f, 0.3f, 1}, {Prop::Tree, Prop::Rock}, 3},
    {{0.45f, 0.3f, 0.12f, 1}, {0.8f, 0.6f, 0.45f, 1}, {0.85f, 0.4f, 0.1f, 1}, {Prop::Tree, Prop::Mushroom}, 8},
    {{0.2f, 0.15f, 0.3f, 1}, {0.25f, 0.2f, 0.4f, 1}, {0.6f, 0.3f, 0.9f, 1}, {Prop::Crystal, Prop::Rock}, 12},
    {{0.2f, 0.28f, 0.15f, 1}, {0.45f, 0.5f, 0.4f, 1}, {0.35f, 0.4f, 0.2f, 1}, {Prop::Mushroom, Prop::Tree}, 6},
    {{0.3f, 0.2f, 0.3f, 1}, {0.75f, 0.45f, 0.5f, 1}, {0.9f, 0.5f, 0.3f, 1}, {Prop::Pine, Prop::Rock}, 5},
    {{0.3f, 0.6f, 0.5f, 1}, {0.6f, 0.85f, 0.8f, 1}, {0.2f, 0.5f, 0.45f, 1}, {Prop::Tree, Prop::Crystal}, 4},
    {{0.15f, 0.08f, 0.07f, 1}, {0.35f, 0.12f, 0.08f, 1}, {1.0f, 0.35f, 0.05f, 1}, {Prop::Rock, Prop::Crystal}, 15},
    {{0.4f, 0.55f, 0.3f, 1}, {0.85f, 0.75f, 0.85f, 1}, {0.95f, 0.6f, 0.75f, 1}, {Prop::Tree, Prop::Mushroom}, 10},
    {{0.1f, 0.1f, 0.14f, 1}, {0.02f, 0.02f, 0.05f, 1}, {0.9f, 0.9f, 0.5f, 1}, {Prop::Crystal, Prop::Mushroom}, 12},
}};

// Every shape is modelled with y = 0 at ground level, so build can scale a prop without lifting it
// off the ground. A colour set on the builder holds until the next one, which is why some parts
// set none.
MeshData prop_mesh(Prop prop, const Colour& accent) {
  MeshData m;
  MeshBuilder b(m);
  const Colour bark{0.35f, 0.22f, 0.12f, 1.0f};
  switch (prop) {
    case Prop::Tree:
      b.colour(bark).cylinder({0, 0, 0}, 0.12f, 0.9f, 8);
      b.colour(accent).sphere({0, 1.2f, 0}, {0.6f, 0.55f, 0.6f}, 6, 10);
      b.colour(accent * 1.15f).sphere({0.25f, 1.45f, 0.1f}, Vec3(0.35f), 5, 8);
      break;
    case Prop::Pine:
      b.colour(bark).cylinder({0, 0, 0}, 0.1f, 0.5f, 8);
      b.colour(accent).cone({0, 0.4f, 0}, 0.6f, 0.9f, 10);
      b.colour(accent * 1.1f).cone({0, 0.9f, 0}, 0.45f, 0.8f, 10);
      break;
    case Prop::Rock:
      // Centred at 0.15 with a half-height of 0.35, the stone reaches 0.2 below ground level and
      // looks bedded in.
      b.colour(Colour(0.5f, 0.48f, 0.45f, 1.0f)).sphere({0, 0.15f, 0}, {0.55f, 0.35f, 0.45f}, 5, 7);
      b.sphere({0.4f, 0.08f, 0.2f}, {0.25f, 0.18f, 0.22f}, 4, 6);
      break;
    case Prop::Crystal:
      // The angles are in radians: 0.2 leans the large crystal by about 11 degrees.
      b.colour(accent).transform(glm::rotate(glm::mat4(1.0f), 0.2f, {0, 0, 1})).cone({0, 0, 0}, 0.22f, 1.3f, 5);
      b.transform(glm::rotate(glm::translate(glm::mat4(1.0f), {0.25f, 0, 0.1f}), -0.4f, {0, 0, 1}))
          .cone({0, 0, 0}, 0.15f, 0.8f, 5);
      b.reset_transform();
      break;
    case Prop::Cactus:
      b.colour(accent).cylinder({0, 0, 0}, 0.14f, 1.1f, 8);
      b.sphere({0, 1.1f, 0}, Vec3(0.14f), 4, 8);
      b.cylinder({0.15f, 0.45f, 0}, 0.08f, 0.4f, 6);
      b.cylinder({-0.15f, 0.6f, 0}, 0.08f, 0.35f, 6);
      break;
    case Prop::Mushroom:
      b.colour(Colour(0.9f, 0.88f, 0.8f, 1.0f)).cylinder({0, 0, 0}, 0.1f, 0.45f, 8);
      b.colour(accent).sphere({0, 0.5f, 0}, {0.4f, 0.2f, 0.4f}, 6, 10);
      break;
  }
  return m;
}

// The ground's cells: fine about the board, where it is seen, coarser towards its far edges. Its
// light is worked out at the cells' corners, and the fog and the shine change too little across
// a cell to show.
std::vector<float> ground_lines() {
  // The lines run -60, -48, -36, then -24 to 22 in steps of 2, then 24, 36, 48 and the closing 60:
  // 31 in all. The strict comparisons keep -24 and 24 from appearing twice, which would make cells
  // of no width; the coarse step must divide the 36 units between the fine part and the edge to
  // keep the spacing even.
  constexpr float kFineHalf = 24.0f, kFine = 2.0f, kCoarse = 12.0f;
  std::vector<float> lines;
  for (float x = -kGroundHalf; x < -kFineHalf; x += kCoarse) lines.push_back(x);
  for (float x = -kFineHalf; x < kFineHalf; x += kFine) lines.push_back(x);
  for (float x = kFineHalf; x < kGroundHalf; x += kCoarse) lines.push_back(x);
  lines.push_back(kGroundHalf);
  return lines;
}

std::string prop_name(int env, Prop prop) {
  return "EnvProp" + std::to_string(env + 1) + "_" + std::to_string(static_cast<int>(prop));
}

platform::MeshRenderer& add_renderer(GameObject& object, const std::string& mesh, bool shadows) {
  auto& r = object.add_component<platform::MeshRenderer>();
  r.mesh = mesh;
  r.cast_shadows = shadows;
  r.add_material(platform::Material{});
  return r;
}

GameObject& build(platform::World& world, int env) {
  const Palette& p = kPalettes[static_cast<std::size_t>(env)];
  GameObject& root = world.create("Environment" + std::to_string(env + 1));
  // The sky is filled in here because SceneryPalette reads it in its Start.
  root.add_component<SceneryPalette>().sky = p.sky;
  // The particle drift comes first, so it is the scenery's first particle system.
  if (p.particle_rate > 0.0f) {
    GameObject& drift = world.create("Drift", &root);
    auto& e = drift.add_component<platform::ParticleEmitter>();
    e.rate = p.particle_rate;
    e.lifetime = 2.5f;
    // About rate × lifetime particles live at once; the table's highest rate, 20, gives 50, so
    // this cap leaves room.
    e.max_particles = 64;
    e.play();
  }
  GameObject& ground = world.create("Ground", &root);
  ground.set_local_position({0.0f, kGroundTop, 0.0f});
  add_renderer(ground, "EnvGround" + std::to_string(env + 1), false).ground = true;

  // Where the board lies: props stand around it, never in front of the camera (which looks
  // from +x, −z towards the board).
  TileBounds bounds;
  // The level is read when the scenery is instantiated, not when it is registered, so the props
  // fit the board of that moment. With no current level the default bounds are used.
  if (const Level* level = CurrentLevel(GameManager::AA())) bounds = tile_bounds(*level);
  const Vec3 lo = bounds.lo, hi = bounds.hi;
  const Vec3 centre = bounds.centre();
  // Half the board's diagonal on the ground plus the margin: a 6 by 8 extent gives 5 + 2.5 = 7.5.
  // Height is left out so that raised tiles don't push the props away.
  const float board_radius = glm::length(Vec3(hi.x - lo.x, 0.0f, hi.z - lo.z)) * 0.5f + kPropMargin;
  const Vec3 camera_side = glm::normalize(Vec3(1.0f, 0.0f, -1.0f));
  for (int i = 0; i < kProps; ++i) {
    // Each prop uses four seeds in a row, from seed to seed + 3. The factors 131 and 7919 keep
    // these runs from overlapping for any environment and prop number in use.
    const auto seed = static_cast<std::uint32_t>(env * 131 + i * 7919);
    const float angle = hash01(seed) * 6.2831853f;
    const Vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    // Drops directions within about 70 degrees of the camera's side. A dropped prop is not placed
    // elsewhere, so kProps is an upper limit.
    if (glm::dot(dir, camera_side) > 0.35f) continue;
    const float reach = board_radius + hash01(seed + 1) * kPropReach;
    GameObject& prop = world.create("Prop", &root);
    prop.set_local_position(centre + dir * reach + Vec3(0.0f, kGroundTop, 0.0f));
    prop.set_local_yaw(hash01(seed + 2) * 360.0f);
    prop.set_local_scale(Vec3(0.7f + hash01(seed + 3) * 0.8f));
    // Props stand far from the board; their shadows would stretch the shadow map over the whole
    // scenery and blur the board's.
    add_renderer(prop, prop_name(env, p.props[static_cast<std::size_t>(i % 2)]), false);
  }
  // The drift was created before the board was measured, so it is placed only now. Rows with a
  // particle rate of 0 have none.
  if (GameObject* drift = root.find_descendant("Drift")) {
    drift->set_local_position(centre + Vec3(0.0f, -0.3f, 0.0f));
    drift->set_local_scale(Vec3(board_radius * 2.0f));  // particles start all over the board
  }
  return root;
}

}  // namespace

std::vector<std::string> environment_template_names() {
  std::vector<std::string> names;
  for (int i = 0; i < kEnvironmentCount; ++i) names.push_back("Environment" + std::to_string(i + 1));
  return names;
}

void register_environments(platform::Templates& templates, platform::MeshLibrary& meshes) {
  for (int env = 0; env < kEnvironmentCount; ++env) {
    const Palette& p = kPalettes[static_cast<std::size_t>(env)];
    const std::string ground = "EnvGround" + std::to_string(env + 1);
    // Ground and props are added together, so the ground's name stands for the whole set. The two
    // props of a row must differ, or the same mesh name would be added twice.
    if (!meshes.has(ground)) {
      MeshData m;
      MeshBuilder(m).colour(p.ground).grid(Vec3(0.0f), ground_lines());
      meshes.add(ground, std::move(m));
      for (Prop prop : p.props) meshes.add(prop_name(env, prop), prop_mesh(prop, p.accent));
    }
    const std::string name = "Environment" + std::to_string(env + 1);
    // env is captured by value because the function runs long after this loop has ended.
    if (!templates.has(name)) templates.add(name, [env](platform::World& w) -> GameObject& { return build(w, env); });
  }
}

void SceneryPalette::Start() {
  auto* settings = world().find_service<platform::RenderSettings>();
  if (!settings) return;
  settings->fog().colour = sky;
  // Without a main camera the fog still takes the sky colour.
  if (platform::Camera* camera = settings->main_camera()) camera->set_background(sky);
}

}  // namespace game
