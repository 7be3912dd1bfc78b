// Decoration behaviour for the board's objects.
#include "game/board/BoardDecorations.h"

#include "game/board/EndPointAnimation.h"
#include "game/board/StarManager.h"
#include "platform/core/Object.h"

namespace game {

std::size_t count_tree(const platform::GameObject& root) {
  std::size_t n = 1;
  for (const platform::GameObject* child : root.children()) n += count_tree(*child);
  return n;
}

void BoardDecorations::decorate(platform::GameObject& object) {
  if (object.name() == "Star" && !object.get_component<StarManager>()) object.add_component<StarManager>();
  if (object.name() == "EndPointTile" && !object.get_component<EndPointAnimation>())
    object.add_component<EndPointAnimation>();
  for (platform::GameObject* child : object.children()) decorate(*child);
}

void BoardDecorations::Update() {
  // Components added here start next frame, before anything can reach a star in its first step.
  const std::size_t count = count_tree(object());
  if (count == seen_) return;
  seen_ = count;
  decorate(object());
}

}  // namespace game
