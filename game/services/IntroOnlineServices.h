// What the intro asks of the online services, served by this library: the account sign-in, the
// read and restore of the cloud copy, the cloud-messaging handlers and the games service's player.
#pragma once

#include "game/startup/IntroOnline.h"

#include <functional>
#include <string>

namespace platform {
class World;
}

namespace game {

// Registered with the world by the host (as IntroOnline); the intro finds it there and calls these
// in its routine.
class IntroOnlineServices : public IntroOnline {
 public:
  explicit IntroOnlineServices(platform::World& world);
  ~IntroOnlineServices() override;
  IntroOnlineServices(const IntroOnlineServices&) = delete;
  IntroOnlineServices& operator=(const IntroOnlineServices&) = delete;

  // The account sign-in (e-mail and password, or the kept sign-in when they are empty). Failures
  // are logged and never answer; `signedIn(userId)` runs on the main thread on success.
  void SignIn(const std::string& email, const std::string& password,
              std::function<void(const std::string& userId)> signedIn) override;
  // Reads users/<userId>/<playerId> and restores a valid copy into the game state when it comes.
  void LoadCloudCopy(const std::string& userId, const std::string& playerId) override;
  // Hands the cloud-messaging events to the intro's two handlers.
  void ListenForMessages(std::function<void()> tokenReceived,
                         std::function<void(const std::string& sender)> messageReceived) override;
  // The games service's player, through the scene's GPSManager.
  bool Authenticated() const override;
  std::string PlayerId() const override;

 private:
  platform::World& world_;
};

}  // namespace game
