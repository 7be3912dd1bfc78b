// A small text form of boards for tests, the generator and notes: two characters per slot.
//
// Rows run from the far side (+z, the top of the text) to the near side; columns run along +x.
// The first character of a slot is its ground tile, the second what stands on the second floor:
//
//   ground  .  nothing (no record)    _  a Slot record       o  floor         *  meeting floor
//           Z  Zada's start           R  Revu's start        z / r  the same, on a meeting tile
//           ^ v < >  conveyors (Banda, up = +z)              L  lift          l  still lift
//           s  lift switch            S  still floor (pushes nothing, as any floor)
//   second  (space)  nothing          b  loose raised tile   B  fixed raised tile
//           e  loose raised meeting tile                     E  fixed raised meeting tile
//           w  loose raised switch    W  fixed raised switch  h  loose Robot
//
// "Zo" is not allowed (one character per slot): a start tile is a ground tile, so Z stands alone
// in the ground column, and its second column says what is above it.
#pragma once

#include "game/state/Records.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::rules {

// The tiles of a board text, in row order (far row first, then along +x), or empty with `error`
// naming the line and column of an unknown character or a ragged row.
std::optional<Level> level_from_text(std::string_view text, std::string* error = nullptr);

// The board of a level as text (records the text form cannot show are left out); for messages.
std::string level_to_text(const Level& level);

}  // namespace game::rules
