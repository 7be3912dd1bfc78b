// Tile and star templates: one builder per template, each a plain function assembling the object.
#include "game/board/BoardTemplates.h"

#include "game/board/LiftBotonManager.h"
#include "game/board/LiftManager.h"
#include "game/board/TileMovement.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Templates.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace game {

using platform::GameObject;
using platform::Vec3;
using platform::World;

namespace {

// A tile's solid box: 1 x 0.5 x 1, from 0.5 below its position up to it (its top is the floor).
const Vec3 kTileBoxCenter{0.0f, -0.25f, 0.0f};
const Vec3 kTileBoxSize{1.0f, 0.5f, 1.0f};
// The switch's trigger volume over the tile's top, reaching up into a resting character's box.
const Vec3 kSwitchVolumeCenter{0.0f, 0.2f, 0.0f};
const Vec3 kSwitchVolumeSize{1.0f, 0.4f, 1.0f};
constexpr float kButtonHeight = 0.1f;  // the released button's height above the tile's top
constexpr float kStarSize = 0.3f;

struct ClipLength {
  std::string_view name;
  double seconds;
};
constexpr std::array<ClipLength, 5> kTileClips = {
    {{kTileDropClip, 0.4}, {kLiftUpClip, 0.5}, {kLiftDownClip, 0.5}, {kSwitchTicClip, 0.1}, {kSwitchTocClip, 0.1}}};

void add_mesh(GameObject& object, std::string_view mesh, std::string_view texture = {}) {
  auto& renderer = object.add_component<platform::MeshRenderer>();
  renderer.mesh = std::string(mesh);
  platform::Material material;
  material.name = std::string(mesh);
  material.texture = std::string(texture);
  renderer.add_material(std::move(material));
}

// Every tile: the box, a look, a drop sound, an exit animation and the sliding behaviour (every
// tile the forward probe can meet one slot ahead must slide when pushed; still tiles are never
// pushed, so the behaviour is harmless on them).
GameObject& tile(World& world, std::string_view name) {
  GameObject& root = world.create(std::string(name));
  root.add_component<platform::BoxCollider>(kTileBoxCenter, kTileBoxSize);
  add_mesh(root, name);
  auto& sound = root.add_component<platform::AudioSource>();
  if (auto* audio = world.find_service<platform::AudioSystem>())
    if (auto clip = audio->bank().find(kTileDropClip)) sound.set_clip(std::move(clip));
  auto& animator = root.add_component<platform::Animator>();
  animator.set_initial_state("Idle");
  animator.add_transition("", "Exit", "Exit");
  auto& slide = root.add_component<TileMovement>();
  slide.animator = animator.ref_as(&animator);
  return root;
}

GameObject& lift_tile(World& world) {
  GameObject& root = tile(world, "HorVertStillTile");
  auto& display = root.add_component<LiftManager>();
  display.on = std::string(kLiftOnTexture);
  display.off = std::string(kLiftOffTexture);
  display.liftUp = std::string(kLiftUpClip);
  display.liftDown = std::string(kLiftDownClip);
  return root;
}

GameObject& switch_tile(World& world) {
  GameObject& root = tile(world, "LiftOnOff");
  root.add_component<platform::BoxCollider>(kSwitchVolumeCenter, kSwitchVolumeSize, true);
  GameObject& button = world.create("Boton", &root);
  button.set_local_position(Vec3(0.0f, kButtonHeight, 0.0f));
  add_mesh(button, "Boton", kButtonOnTexture);
  auto& manager = root.add_component<LiftBotonManager>();
  manager.on = std::string(kButtonOnTexture);
  manager.off = std::string(kButtonOffTexture);
  manager.tic = std::string(kSwitchTicClip);
  manager.toc = std::string(kSwitchTocClip);
  manager.boton = button.ref();
  return root;
}

GameObject& star(World& world) {
  GameObject& root = world.create("Star");
  add_mesh(root, "Star");
  root.set_local_scale(Vec3(kStarSize));
  return root;
}

}  // namespace

bool register_tile_template(platform::Templates& templates, platform::Pool& pool, std::string_view name) {
  if (std::find(std::begin(kTileTemplates), std::end(kTileTemplates), name) == std::end(kTileTemplates)) {
    platform::log::error("board: \"{}\" is not a tile template; nothing registered", name);
    return false;
  }
  const std::string key(name);
  if (!templates.has(name)) {
    if (name == "HorVertStillTile") {
      templates.add(key, lift_tile);
    } else if (name == "LiftOnOff") {
      templates.add(key, switch_tile);
    } else {
      templates.add(key, [key](World& world) -> GameObject& { return tile(world, key); });
    }
  }
  if (!pool.has("Tiles", name)) pool.add("Tiles", key);
  return true;
}

void register_board_templates(platform::Templates& templates, platform::Pool& pool) {
  for (std::string_view name : kTileTemplates) register_tile_template(templates, pool, name);
  if (!templates.has("Star")) templates.add("Star", star);
  if (!pool.has("Extra", "Star")) pool.add("Extra", "Star");
}

void register_board_sounds(platform::SoundBank& bank) {
  for (const ClipLength& clip : kTileClips)
    if (!bank.find(clip.name)) bank.add_placeholder(std::string(clip.name), clip.seconds);
}

}  // namespace game
