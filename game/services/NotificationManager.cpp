// The local notification seam (see NotificationManager.h).
#include "game/services/NotificationManager.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

namespace game {

void NotificationManager::Awake() {
  instance = ref_as(this);
}

void NotificationManager::OnDestroy() {
  if (instance.get() == this) instance = {};
}

void NotificationManager::SendNotification(const NotificationRequest& args) {
  ++sent_;
  last_ = args;
  platform::log::info("notification: no notification service on this device; \"{}\" in {} s was not posted", args.title,
                      args.time);
}

}  // namespace game
