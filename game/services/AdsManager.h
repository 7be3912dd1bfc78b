// AdsManager: rewarded videos of a level scene. Says whether a video can be offered, shows one from
// the two sources (which one first is drawn at random) and grants a free hint for it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/online/RewardedVideo.h"

#include <string_view>

namespace platform {
class Button;
}

namespace game {

class AdsManager : public platform::Component {
 public:
  static constexpr std::string_view kPlacement = "rewardedVideo";
  static constexpr std::string_view kKeyword = "game";
  static constexpr std::string_view kLevelManager = "LevelManager";
  // r at or above this prefers the rewarded ad; below it, the placement.
  static constexpr float kPreferAdFrom = 0.5f;

  // A video can be shown; false at each start of a manager, true once a source is ready.
  static bool isAdAvailable;

  platform::Ref<platform::Button> button;  // starts a video
  platform::ObjRef panel;                  // the offer panel
  platform::ObjRef closeButton;            // visible only when the panel was opened on its own

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows a video from the preferred source, or the other one, or nothing when neither is ready.
  void ShowAd();
  // The rewarded ad's reward event.
  void HandleUserEarnedReward();
  // Hides the offer, closes the controller's panel when the offer stood on its own, adds a hint
  // and saves.
  void AddFreeHint();

  // Adds one hint to the game state and saves; what a reward does even when its scene is gone.
  static void GrantHint();

 private:
  platform::RewardedVideoSource* rewardedAd() const;
  platform::RewardedVideoSource* placement() const;
  void ShowPlacement();
  void ShowRewardedAd();

  static platform::Ref<AdsManager> rewardOwner_;
};

}  // namespace game
