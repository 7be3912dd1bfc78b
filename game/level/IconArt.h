// The level scenes' interface icons, drawn in code: round button faces with a white glyph (pause,
// undo, restart, hint ...) and plain pictures (stars, medal, bulb, loading ring), as pixels that a
// renderer's picture library takes by the names of LevelIcons.h.
#pragma once

#include "platform/render/Colour.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int kIconPixels = 128;

struct IconPicture {
  std::string name;
  int size = 0;                          // width and height in pixels
  std::vector<platform::Colour> pixels;  // linear colour, straight alpha; rows bottom to top
};

// Every picture of icons::kAll, drawn at `size` × `size` pixels (antialiased).
std::vector<IconPicture> draw_level_icons(int size = kIconPixels);

// One of them; an unknown name gives a picture with no pixels.
IconPicture draw_level_icon(std::string_view name, int size = kIconPixels);

}  // namespace game
