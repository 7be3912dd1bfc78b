// The physics layers the board and the characters use, and their registration.
#pragma once

#include <string_view>

namespace platform {
class Physics;
}

namespace game {

// The characters' own layer, which the forward probe looks through.
inline constexpr int kCharactersLayer = 11;
inline constexpr std::string_view kCharactersLayerName = "Characters";
// Raised tiles: a sliding tile's downward probe looks through this layer.
inline constexpr int kSecondFloorLayer = 8;
inline constexpr std::string_view kSecondFloorLayerName = "SecondFloor";

// Names both layers (again for every scene; naming them twice the same way is allowed).
void define_board_layers(platform::Physics& physics);

}  // namespace game
