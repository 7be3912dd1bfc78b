// Rewarded videos as the level controller sees them: whether one can be offered now.
#pragma once

namespace game {

class AdsManager {
 public:
  AdsManager() = delete;

  // A rewarded video can be shown. NOTE: false until the ad services are connected, so the video
  // offer never opens.
  static bool isAdAvailable;
};

}  // namespace game
