// Helpers on the level records.
#include "game/state/Records.h"

namespace game {

std::string_view scene_of(std::string_view name) {
  return name.substr(0, name.find('-'));
}

}  // namespace game
