// Boards and the two characters drawn in 2D: tiles as isometric boxes coloured by kind, lifts,
// belts, switches, stars and meeting tiles, and Zada and Revu as the game draws them.
#pragma once

#include "game/state/Records.h"
#include "tools/showcase/Raster.h"

#include <vector>

namespace showcase {

struct View {
  Point centre;         // where the board's origin lands
  float scale = 60.0f;  // pixels for one unit
};

struct Figure {
  game::PlayerType who = game::PlayerType::Zada;
  platform::Vec3 feet{0.0f};  // board position of the feet
  float squash = 1.0f;        // 1 = standing; below 1 squashed (landing), above stretched (falling)
  float alpha = 1.0f;
  bool happy = false;  // eyes closed in a smile
};

// The view that fits the board's tiles into a w × h picture with `margin` pixels to spare.
View fit_view(const std::vector<game::tls>& tiles, int w, int h, float margin);

Point project(const View& view, const platform::Vec3& p);

// Draws the tiles (each lifted by `lift[i]` units when given, for tiles dropping in) and the
// figures, back to front.
void draw_board(Raster& raster, const View& view, const std::vector<game::tls>& tiles,
                const std::vector<Figure>& figures, const std::vector<float>& lift = {});

}  // namespace showcase
