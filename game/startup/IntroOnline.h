// What the intro asks of the online services: the account sign-in, the cloud restore, the
// cloud-messaging handlers and the games service's player. The online layer provides it as a
// world service; without one the intro behaves as with no network.
#pragma once

#include <functional>
#include <string>

namespace game {

// NOTE: a deliberately small seam. The sign-in, the read of the cloud copy and its restore live in
// the online layer (game/services); the intro only starts them and reads the results after its wait.
class IntroOnline {
 public:
  virtual ~IntroOnline() = default;

  // Starts the account sign-in with the service account; `signedIn(userId)` runs on the main
  // thread when it succeeds (failures are logged by the online layer and never answer).
  virtual void SignIn(const std::string& email, const std::string& password,
                      std::function<void(const std::string& userId)> signedIn) = 0;
  // Starts the read of the cloud copy at users/<userId>/<playerId>; the online layer restores it
  // into the game state on the main thread when it arrives.
  virtual void LoadCloudCopy(const std::string& userId, const std::string& playerId) = 0;
  // Registers the cloud-messaging handlers: a registration token (never logged or kept) and a
  // message with its sender.
  virtual void ListenForMessages(std::function<void()> tokenReceived,
                                 std::function<void(const std::string& sender)> messageReceived) = 0;
  // The games service (GPSManager.instance): whether its player is signed in, and the player's id.
  virtual bool Authenticated() const = 0;
  virtual std::string PlayerId() const = 0;
};

}  // namespace game
