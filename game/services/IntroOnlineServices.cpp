// The intro's online calls, forwarded to the cloud copy, cloud messaging and GPSManager.
#include "game/services/IntroOnlineServices.h"

#include "game/services/CloudCopy.h"
#include "game/services/GPSManager.h"
#include "platform/core/World.h"
#include "platform/online/Messaging.h"

namespace game {

// Registers itself with the world as the IntroOnline service for as long as it lives, so the intro
// can reach the online parts without knowing them. Account and cloud calls go to CloudCopy with
// the stored world, which must outlive this object, and questions about the player go to the
// current scene's GPSManager.
IntroOnlineServices::IntroOnlineServices(platform::World& world) : world_(world) {
  world.provide<IntroOnline>(this);
}

IntroOnlineServices::~IntroOnlineServices() {
  // Withdraws the service only if it is still this object; another one provided since then stays
  // in place.
  if (world_.find_service<IntroOnline>() == this) world_.provide<IntroOnline>(nullptr);
}

void IntroOnlineServices::SignIn(const std::string& email, const std::string& password,
                                 std::function<void(const std::string& userId)> signedIn) {
  // The returned bool is dropped and no `failed` callback is given, so an intro that waits for
  // signedIn needs its own way on when it does not come.
  CloudCopy::FirebaseAuth(world_, email, password, std::move(signedIn));
}

void IntroOnlineServices::LoadCloudCopy(const std::string& userId, const std::string& playerId) {
  CloudCopy::DataBase_Load(world_, userId, playerId);
}

void IntroOnlineServices::ListenForMessages(std::function<void()> tokenReceived,
                                            std::function<void(const std::string& sender)> messageReceived) {
  platform::Messaging* messaging = world_.find_service<platform::Messaging>();
  // Without a messaging service neither handler is set, and the intro's callbacks never run.
  if (!messaging) return;
  // The token itself is passed to nobody: the game neither logs nor keeps it.
  messaging->set_token_handler([tokenReceived = std::move(tokenReceived)](std::string_view) {
    if (tokenReceived) tokenReceived();
  });
  // Passes on the sender alone. Like the token handler, it captures only the given function and
  // not this object, and an empty function is tolerated.
  messaging->set_message_handler([messageReceived = std::move(messageReceived)](const platform::PushMessage& m) {
    if (messageReceived) messageReceived(m.from);
  });
}

bool IntroOnlineServices::Authenticated() const {
  // Asks through `instance`, so a scene without a manager reads as not signed in, and PlayerId
  // then gives an empty string.
  const GPSManager* manager = GPSManager::instance.get();
  return manager && manager->Authenticated();
}

std::string IntroOnlineServices::PlayerId() const {
  const GPSManager* manager = GPSManager::instance.get();
  return manager ? manager->PlayerId() : std::string();
}

}  // namespace game
