// BoardDecorations: gives the board's objects their decoration behaviour as they appear: every
// star a StarManager, every meeting-tile template ("EndPointTile") an EndPointAnimation. It sits
// on the board root and looks again whenever the board gains objects.
#pragma once

#include "platform/core/Component.h"

#include <cstddef>

namespace game {

class BoardDecorations : public platform::Component {
 public:
  void Update() override;

 private:
  void decorate(platform::GameObject& object);
  std::size_t seen_ = 0;  // objects under the root at the last look
};

// Objects under `root`, itself included.
std::size_t count_tree(const platform::GameObject& root);

}  // namespace game
