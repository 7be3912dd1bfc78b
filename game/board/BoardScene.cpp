// The board scene builder (see BoardScene.h).
#include "game/board/BoardScene.h"

#include "game/audio/AudioManager.h"
#include "game/board/BoardDecorations.h"
#include "game/board/BoardLayers.h"
#include "game/board/BoardTemplates.h"
#include "game/board/TileManager.h"
#include "game/characters/CharacterTemplates.h"
#include "game/input/ScreenGesture.h"
#include "game/level/HandNewManager.h"
#include "game/level/HintHereManager.h"
#include "game/state/GameAA.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/PressGesture.h"
#include "platform/input/ReleaseGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Templates.h"

namespace game {

void define_board_layers(platform::Physics& physics) {
  physics.define_layer(kCharactersLayer, std::string(kCharactersLayerName));
  physics.define_layer(kSecondFloorLayer, std::string(kSecondFloorLayerName));
}

void clear_level_flags() {
  ClearLevelFlags(GameManager::AA());
}

void build_board_scene(platform::World& world) {
  register_board_content(world);
  build_board_objects(world);
}

void register_board_content(platform::World& world) {
  define_board_layers(world.service<platform::Physics>());
  // Clips first: the tile templates take their drop sound from the bank.
  if (auto* audio = world.find_service<platform::AudioSystem>()) {
    register_board_sounds(audio->bank());
    add_placeholder_sounds(audio->bank());
  }
  auto& templates = world.service<platform::Templates>();
  auto& pool = world.service<platform::Pool>();
  register_board_templates(templates, pool);
  register_character_templates(templates, pool);
}

void build_board_objects(platform::World& world) {
  // NOTE: the level controller clears these when it is created; until it exists, the board scene
  // does it, or the state would stay paused from its defaults and every move would be refused.
  clear_level_flags();

  // The sound manager: its channels come with the scene-loaded call that follows this builder.
  auto& sounds = world.create(std::string(AudioManager::kObjectName)).add_component<AudioManager>();
  if (auto* audio = world.find_service<platform::AudioSystem>()) sounds.audios = clips_from_bank(audio->bank());

  platform::GameObject& hand = world.create("Hand");
  hand.set_tag("Hand");
  platform::GameObject& pointer = world.create("HandPointer", &hand);
  pointer.set_active(false);
  hand.add_component<HandNewManager>().hand = pointer.ref();
  hand.add_component<HintHereManager>();

  platform::GameObject& swipes = world.create("ScreenGesture");
  swipes.add_component<platform::PressGesture>();
  swipes.add_component<platform::TransformGesture>();
  swipes.add_component<platform::ReleaseGesture>();
  swipes.add_component<ScreenGesture>();

  platform::GameObject& board = world.create("TileManager");
  board.set_tag("TileManager");
  board.add_component<TileManager>();
  // The star pick-ups and the meeting tiles' bounce belong to every board, drawn or headless: a
  // star counts when a character reaches it.
  board.add_component<BoardDecorations>();
}

}  // namespace game
