// BoardDressing: the window build's finishing touches on the board as its objects appear: moving
// arrow belts on conveyors, start / end / meeting marks, a crate look for raised tiles and a stone
// tint for still ones, and the characters' animated parts. Purely visual; sits on the board root.
#pragma once

#include "platform/core/Component.h"

#include <cstddef>

namespace game {

class BoardDressing : public platform::Component {
 public:
  static constexpr float kBeltSpeed = 0.9f;  // picture repeats per second along the belt

  void Update() override;

 private:
  void dress(platform::GameObject& object);
  std::size_t seen_ = 0;
};

}  // namespace game
