// The account sign-in, the read of the cloud copy and its restore into the game state: the
// online operations that the intro starts (FirebaseAuth, DataBase_Load, RestoreData).
#pragma once

#include "game/services/GameAATemp.h"
#include "game/state/GameAA.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class World;
}

namespace game {

class CloudCopy {
 public:
  CloudCopy() = delete;

  static constexpr int kMaxStars = 3;

  // Starts the account sign-in through the world's OnlineService: with `email` and `password` when
  // both are given (the refresh token is then kept, the password never), otherwise with the sign-in
  // kept from an earlier run. Logs the outcome; `signedIn(userId)` runs on the main thread on
  // success, `failed()` (when given) on a refusal, a failure or a cancellation. Returns whether a
  // sign-in was started (an info line says why not: no online service, no settings, no account).
  static bool FirebaseAuth(platform::World& world, const std::string& email, const std::string& password,
                           std::function<void(const std::string& userId)> signedIn, std::function<void()> failed = {});

  // Starts the read of users/<userId>/<playerId>. When the answer comes (on the main thread, even
  // if the intro has gone) a copy that reads and validates is restored into GameManager::AA().
  // Returns whether the read was started (a bad id is refused with an error line).
  static bool DataBase_Load(platform::World& world, const std::string& userId, const std::string& playerId);

  // Copies the five fields into the game state, field by field, after checking the copy against
  // the catalogue; an invalid copy is refused whole with an error line. Returns whether it applied.
  static bool RestoreData(const GameAATemp* data);

  // Why the copy cannot be applied to `state` (its catalogue), or nothing: counts not negative,
  // progress records 0, 1, 2 … in order and no more than the catalogue's levels (plus the closing
  // scene's unlock once the last level is won, with no result of its own), stars 0 to 3, times
  // finite and not negative, currentLevelID indexing both the catalogue and the records.
  static std::optional<std::string> Problem(const GameAATemp& data, const GameAA& state);

  // Text from outside made safe for a log line: control characters escaped, no quotes added.
  static std::string LogSafe(std::string_view text);
};

}  // namespace game
