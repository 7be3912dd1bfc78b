// The board's records: the snapshot of a movable tile (htls) and the undo records (mtls, prms, plmv).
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

// One pushed tile: where it stood before the push, and the move that pushed it.
struct mtls {
  platform::ObjRef tile;
  platform::Vec3 tilePos{0.0f};
  platform::ObjRef slot;  // declared for the record's layout; the game leaves it empty
  platform::Vec3 slotPos{0.0f};
  int idMove = 0;
};

// Kinds of board parameter an undo record can hold.
inline constexpr int kParameterLiftSwitch = 1;

// One changed board parameter: its value before the change, and the move that changed it.
struct prms {
  int idType = kParameterLiftSwitch;
  int idMove = 0;
  bool value = false;
};

// A character position record. Declared for completeness; positions live in each character's
// own `moves` map.
struct plmv {
  PlayerType type = PlayerType::Zada;
  platform::Vec3 position{0.0f};
  int idMove = 0;
};

}  // namespace game
