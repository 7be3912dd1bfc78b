// BoardDressing: the window build's finishing touches on the board as its objects appear: moving
// arrow belts on conveyors, start / end / meeting marks, a crate look for raised tiles and a stone
// tint for still ones, and the characters' animated parts. It also keeps the board in the palette
// the player chose: when the preference changes, the looks are made again in the new colours.
// Purely visual; sits on the board root.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <vector>

namespace platform {
class MeshRenderer;
}

namespace game {

class CharacterLook;

// Gives `character` Zada's look (`zada`) or Revu's: body and arms in the player's palette.
CharacterLook& add_character_look(platform::GameObject& character, bool zada);

class BoardDressing : public platform::Component {
 public:
  static constexpr float kBeltSpeed = 0.9f;  // picture repeats per second along the belt

  void Update() override;

 private:
  void dress(platform::GameObject& object);
  void follow_palette();
  std::size_t seen_ = 0;
  std::vector<platform::Ref<platform::MeshRenderer>> tinted_;  // still tiles, tinted in the palette's colour
};

}  // namespace game
