// The account and cloud-copy seam (see GPSManager.h).
#include "game/services/GPSManager.h"

#include "platform/device/Log.h"

namespace game {

std::optional<std::string> GPSManager::accountUserId;
std::optional<std::string> GPSManager::localUserId;

bool GPSManager::CanSaveCloudCopy() {
  return accountUserId.has_value() && localUserId.has_value();
}

void GPSManager::DataBase_Save() {
  platform::log::info("cloud copy: no network client yet; the progress stays on this device only");
}

}  // namespace game
