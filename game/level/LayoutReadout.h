// The layout of a level scene as the screen shows it, for the simulator and the layout test: the
// screen rectangle of every visible panel and banner by name, the free rectangle the bars and the
// banner strip leave, the board's and the characters' projected bounds and the story bubbles.
// Pixels, origin bottom-left, y up.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace game {

struct ScreenBox {
  std::string name;
  platform::Rect rect;
  std::string kind;    // "bar", "banner", "modal", "bubble", "character"
  std::string parent;  // the panel this one belongs to, when it is up too; empty otherwise
};

struct LayoutReadout {
  platform::Vec2 screen{0.0f};
  platform::Rect free;
  // The panels and banners that show: active, on screen and not faded out.
  std::vector<ScreenBox> panels;
  std::optional<platform::Rect> board;
  // Both characters; `standing` is false for one that is falling or has gone into its meeting tile.
  struct Figure {
    ScreenBox box;
    bool standing = true;
  };
  std::vector<Figure> characters;
  std::vector<ScreenBox> bubbles;
  // The hint hand's pointer while it shows.
  std::optional<platform::Rect> hand;
};

// The layout of the level scene in `world`; the panels part is empty outside a level scene.
LayoutReadout ReadLayout(const platform::World& world);

}  // namespace game
