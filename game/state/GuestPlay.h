// GuestPlay: a level played from outside the catalogue (one of the player's own, from the editor) in
// the real level scene. While it plays, the game state is a guest record holding that one level, and
// the player's own record waits aside as it was saved: the save points write nothing, the cloud copy
// and the games service see nothing, and the way out of the level leads back where the guest came
// from. Ending the guest play puts the player's record back, with the settings and the hint stock as
// the guest left them, and tells how the guest level went.
#pragma once

#include "game/state/GameAA.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class GuestPlay {
 public:
  GuestPlay() = delete;

  struct Outcome {
    bool won = false;
    int bestMoves = 0;  // the fewest moves of a win (0 without one)
    int stars = 0;
  };

  // Makes `level` the one level of a guest record (the player's settings and hints carried over)
  // and keeps the current record aside. `returnScene` is where the level's way out leads;
  // `tutorial` starts the level in hint mode as a tutorial file does. A guest play already under
  // way is ended first.
  static void Begin(Level level, std::string returnScene, bool tutorial = false);
  static bool Active() { return stashed_.has_value(); }
  static const std::string& ReturnScene() { return returnScene_; }
  static bool Tutorial() { return tutorial_; }
  // Puts the player's record back and says how the guest level went; nothing when no guest played.
  static std::optional<Outcome> End();

 private:
  static std::optional<GameAA> stashed_;
  static std::string returnScene_;
  static bool tutorial_;
};

}  // namespace game
