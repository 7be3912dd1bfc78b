// The board's record: the snapshot of a movable tile (htls). Undo keeps whole states of the rules
// instead of the records of each change.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace game {

// A movable tile as it stood right after the board was built; the restart puts it back from here.
struct htls {
  int tileID = 0;         // index of the tile's record in the level's list (Slot records counted)
  platform::ObjRef tile;  // the board owns the object; the snapshot only refers to it
  std::string name;
  platform::Vec3 pos{0.0f};
  platform::Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
