// The descriptor the board puts on every tile it builds: kind, fixed, meeting tile, lift switch.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Component.h"

namespace game {

class NextTileManager : public platform::Component {
 public:
  TileType type = TileType::StartLeft;
  bool still = false;     // a fixed tile: stops a character, never put back by a restart
  bool endPoint = false;  // a meeting tile
  bool liftOn = false;    // a lift switch
};

}  // namespace game
