// Visual dressing of tiles and characters.
#include "game/view/BoardDressing.h"

#include "game/board/BoardDecorations.h"
#include "game/board/NextTileManager.h"
#include "game/characters/PlayerController.h"
#include "game/startup/AnimatedTexture.h"
#include "game/state/Enums.h"
#include "game/view/CharacterLook.h"
#include "game/view/Looks.h"
#include "game/view/Preferences.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include <string>

namespace game {

namespace {

// Marks a dressed object so it is dressed once.
class Dressed : public platform::Component {};

// A world without a Preferences service is dressed in the default palette.
Palette current_palette(const platform::World& world) {
  const auto* preferences = world.find_service<Preferences>();
  return preferences ? preferences->palette() : Palette::Default;
}

// The name "Decal" matters: dress skips children of that name. The new object is returned so that
// the caller can add to it, as the moving belts do with their scrolling texture.
platform::GameObject& decal(platform::GameObject& tile, std::string_view mesh, std::string_view texture) {
  platform::GameObject& d = tile.world().create("Decal", &tile);
  auto& r = d.add_component<platform::MeshRenderer>();
  r.mesh = std::string(mesh);
  r.cast_shadows = false;
  platform::Material m;
  m.texture = std::string(texture);
  r.add_material(std::move(m));
  return d;
}

// substr stops at the end of the string, so a prefix longer than s compares unequal instead of
// reading past it.
bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

CharacterLook& add_character_look(platform::GameObject& character, bool zada) {
  auto& look = character.add_component<CharacterLook>();
  look.body_mesh = std::string(zada ? kZadaBodyMesh : kRevuBodyMesh);
  look.arm_mesh = std::string(zada ? kZadaArmMesh : kRevuArmMesh);
  look.shoulder_x = zada ? 0.25f : 0.23f;
  look.shoulder_y = zada ? 0.32f : 0.42f;
  return look;
}

// Children are visited before the Dressed check, so objects added later under a dressed one are
// still reached. They also come before this object gets its own decal, so the loop does not walk a
// list of children that is growing.
void BoardDressing::dress(platform::GameObject& object) {
  for (platform::GameObject* child : object.children())
    if (child->name() != "Decal" && child->name() != "Look") dress(*child);
  if (object.get_component<Dressed>()) return;

  if (object.get_component<PlayerController>()) {
    // The name decides the look: a player object called anything but "Zada" gets the Revu meshes.
    add_character_look(object, object.name() == "Zada");
    object.add_component<Dressed>();
    return;
  }
  const NextTileManager* info = object.get_component<NextTileManager>();
  auto* renderer = object.get_component<platform::MeshRenderer>();
  // Leaves without the Dressed mark, so an object that gains the missing component later can still
  // be dressed by a later pass.
  if (!info || !renderer) return;
  object.add_component<Dressed>();
  // A reference, not a copy: assigning renderer->mesh below changes this name too. The last chain
  // is one if/else so that no test runs after such a change.
  const std::string& mesh = renderer->mesh;
  const std::string type(enum_name(info->type));

  if (mesh == "BandaTile" || mesh == "BandaDosTile") {
    auto& scroll = decal(object, kBeltMesh, kArrowsTexture).add_component<AnimatedTexture>();
    scroll.offSetSpeed = platform::Vec2(-kBeltSpeed, 0.0f);  // the arrows travel towards −x
  } else if (mesh == "BandaEmptyTile") {
    decal(object, kBeltMesh, kRollersTexture);
  } else if (mesh == "StartEndTile") {
    decal(object, kDecalMesh, starts_with(type, "Start") ? kStartMarkTexture : kEndMarkTexture);
  } else if (mesh == "EndPointTile") {
    decal(object, kDecalMesh, kMeetMarkTexture);
  }
  // Raised loose tiles become crates, fixed ones stone blocks.
  if (mesh == "EmptyTile1" && info->still) {
    renderer->mesh = std::string(kStoneMesh);
  } else if (mesh == "EmptyTile1" && info->type == TileType::Empty2nd) {
    renderer->mesh = std::string(kCrateMesh);
    if (platform::Material* m = renderer->material(0)) m->texture = std::string(kCrateTexture);
  } else if (info->still && mesh != "HorVertStillTile") {
    if (platform::Material* m = renderer->material(0)) m->colour = look_colours(current_palette(world())).stillTint;
    // Remembered so that follow_palette can give the tile a new tint; the Dressed mark keeps dress
    // from coming back to it.
    tinted_.push_back(renderer->ref_as(renderer));
  }
}

// Compares the palette the looks were registered with to the chosen one and does nothing while
// they agree. If a library is missing it returns before recording the new palette, so the next
// Update tries again.
void BoardDressing::follow_palette() {
  auto* preferences = world().find_service<Preferences>();
  if (!preferences || preferences->looks_palette() == preferences->palette()) return;
  auto* meshes = world().find_service<platform::MeshLibrary>();
  auto* textures = world().find_service<platform::TextureLibrary>();
  if (!meshes || !textures) return;
  const Palette palette = preferences->palette();
  register_looks(*meshes, *textures, palette);
  preferences->set_looks_palette(palette);
  // A renderer may be gone since its tile was dressed; its reference then gives null and is
  // skipped.
  for (const platform::Ref<platform::MeshRenderer>& r : tinted_)
    if (platform::MeshRenderer* renderer = r.get())
      if (platform::Material* m = renderer->material(0)) m->colour = look_colours(palette).stillTint;
}

// The tree is dressed only when its object count differs from the last one seen, which spares the
// full pass on the other updates.
void BoardDressing::Update() {
  follow_palette();
  const std::size_t count = count_tree(object());
  if (count == seen_) return;
  dress(object());
  // Counted again because dress adds decals: if 40 objects gain 5, seen_ must be 45, or the next
  // Update would take the decals for new objects and dress the tree once more.
  seen_ = count_tree(object());
}

}  // namespace game
