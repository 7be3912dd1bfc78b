// Character and effect templates: the character's box on its own layer, its movement, its
// animation driver and its animation controller.
#include "game/characters/CharacterTemplates.h"

#include "game/board/BoardLayers.h"
#include "game/characters/PlayerAnimatorController.h"
#include "game/characters/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Templates.h"

#include <array>
#include <string>

namespace game {

using platform::GameObject;
using platform::Vec3;
using platform::World;

namespace {

// From the feet up: 0.6 x 0.8 x 0.6.
const Vec3 kCharacterBoxCenter{0.0f, 0.4f, 0.0f};
// The centre's height of 0.4 is half of 0.8, so the box spans y 0 to 0.8 above the object's
// origin.
const Vec3 kCharacterBoxSize{0.6f, 0.8f, 0.6f};
constexpr int kBirthParticles = 24;
constexpr float kBirthSeconds = 0.3f;

// Every animation the driver can ask for; each trigger leads to the state of the same name.
constexpr std::array<const char*, 12> kAnimations = {"Idle",     "Init", "Happy", "Unhappy", "Simple", "Forward",
                                                     "Backward", "Left", "Right", "Fall",    "Win",    "Cheerful"};

// The name serves as object name, tag and mesh alike, so changing it changes all three; the type
// goes only to the animation driver.
GameObject& character(World& world, const char* name, PlayerType type) {
  GameObject& root = world.create(name);
  root.set_tag(name);
  root.set_layer(kCharactersLayer);
  root.add_component<platform::BoxCollider>(kCharacterBoxCenter, kCharacterBoxSize);
  auto& renderer = root.add_component<platform::MeshRenderer>();
  renderer.mesh = name;
  root.add_component<PlayerController>();
  auto& driver = root.add_component<PlayerAnimatorController>();
  driver.type = type;
  auto& animator = root.add_component<platform::Animator>();
  animator.set_initial_state("Idle");
  // One name is both the trigger and the state it leads to, so a trigger missing from kAnimations
  // gets no transition here. Idle is in the list too, which lets the driver ask for the starting
  // state again.
  for (const char* animation : kAnimations) animator.add_transition("", animation, animation);
  // The driver is added before the animator exists, so the two can be linked only at this point.
  driver.animator = animator.ref_as(&animator);
  return root;
}

GameObject& birth_effect(World& world) {
  GameObject& root = world.create("FX_Birth");
  auto& particles = root.add_component<platform::ParticleEmitter>();
  particles.loop = false;
  particles.burst = kBirthParticles;
  particles.duration = kBirthSeconds;
  // Playing starts as part of building the object, after the burst, length and loop flag are set,
  // so the single burst of 24 uses these values.
  particles.play();
  return root;
}

}  // namespace

// Each name is checked on its own, so a partly filled registry gets just the entries it lacks, and
// one already registered under a name is kept.
void register_character_templates(platform::Templates& templates, platform::Pool& pool) {
  // A template is built from the world alone, so the lambda supplies the name and type that the
  // shared builder needs.
  if (!templates.has("Zada"))
    templates.add("Zada", [](World& world) -> GameObject& { return character(world, "Zada", PlayerType::Zada); });
  if (!templates.has("Revu"))
    templates.add("Revu", [](World& world) -> GameObject& { return character(world, "Revu", PlayerType::Revu); });
  if (!templates.has("FX_Birth")) templates.add("FX_Birth", birth_effect);
  // The pool entries repeat the template names exactly; a renamed template must be renamed here as
  // well.
  for (const char* name : {"Zada", "Revu"})
    if (!pool.has("Characters", name)) pool.add("Characters", name);
  if (!pool.has("FX", "FX_Birth")) pool.add("FX", "FX_Birth");
}

}  // namespace game
