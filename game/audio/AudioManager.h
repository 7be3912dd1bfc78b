// The sound manager's entry point that board, characters and interface call: a named sound on the
// Dore (flag true) or Dare (flag false) channel.
#pragma once

#include <optional>
#include <string_view>

namespace game {

// NOTE: only the call the board and the characters need is declared here; the manager itself (its
// channels, clip set and music) lives with the audio code and defines this function.
class AudioManager {
 public:
  static void Play2D(std::optional<std::string_view> clip, bool flag);
};

}  // namespace game
