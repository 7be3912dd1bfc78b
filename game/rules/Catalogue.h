// The plan of the level catalogue and its making: 100 levels in three scenes, one idea at a time.
//
// Each entry of the plan names the ideas its board uses and the window its shortest win must fall
// in; the windows rise gently through the catalogue (from 2-4 moves to 24-30). Every fourth level
// from the eighth on stores a natural solution one to three moves longer than the optimum, so that
// a medal can be earned there. The dressing changes nothing in the rules: the conveyor family
// follows the scene (Banda, BandaDos, BandaEmpty), every other level shows its first loose tile as
// a Robot, holes inside the board become Slot records, a third of the levels carry a star, and the
// environment steps through the fifteen decors.
#pragma once

#include "game/rules/Generator.h"
#include "game/state/Records.h"

#include <functional>
#include <string>
#include <vector>

namespace game::rules {

inline constexpr int kCatalogueSize = 100;

struct PlanEntry {
  Kinds kinds;
  int min_moves = 0;
  int max_moves = 0;
  int max_side = 0;
  bool medal = false;  // store a longer natural solution
};

// The plan entry of catalogue index `i` (0 to kCatalogueSize - 1).
PlanEntry plan_entry(int i);

// The scene of catalogue index `i`: "Level1" for 0-33, "Level2" for 34-66, "Level3" for 67-99.
std::string scene_of_index(int i);

// Makes level `i` of the catalogue (deterministic for a seed); empty when no board fitting the
// plan was found within the generator's attempts.
std::optional<Level> make_catalogue_level(int i, std::uint64_t seed);

// Dresses a generated level as catalogue entry `i` (names, decor, framing); rules unchanged.
void dress_level(Level& level, int i);

}  // namespace game::rules
