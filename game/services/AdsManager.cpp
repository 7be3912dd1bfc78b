// The rewarded-video seam (see AdsManager.h).
#include "game/services/AdsManager.h"

namespace game {

bool AdsManager::isAdAvailable = false;

}  // namespace game
