// Rewarded videos and the free hint.
#include "game/services/AdsManager.h"

#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/device/Settings.h"
#include "platform/ui/Button.h"

namespace game {

// Shows rewarded videos from up to two sources and turns a reward into one saved hint. Start loads
// the sources and hooks up the button, Update raises the shared flag, and ShowAd picks a source.
// The ad rewards through the handler set in Start, the placement through the callback given to
// show; both end in GrantHint. Callbacks hold a Ref and check it, since the manager may be gone
// when they run.
bool AdsManager::isAdAvailable = false;
// The manager whose handler the ad holds; the latest Start takes it over.
platform::Ref<AdsManager> AdsManager::rewardOwner_;

platform::RewardedVideoSource* AdsManager::rewardedAd() const {
  const platform::VideoAdSources* sources = world().find_service<platform::VideoAdSources>();
  return sources ? sources->rewarded_ad : nullptr;
}

platform::RewardedVideoSource* AdsManager::placement() const {
  const platform::VideoAdSources* sources = world().find_service<platform::VideoAdSources>();
  return sources ? sources->rewarded_placement : nullptr;
}

void AdsManager::Start() {
  // Being static, the flag would otherwise carry over from an earlier manager.
  isAdAvailable = false;
  const platform::Settings* settings = world().find_service<platform::Settings>();
  if (platform::RewardedVideoSource* second = placement()) {
    if (!second->initialised())
      second->initialise(settings ? settings->text(platform::setting::kVideoAdsGameId) : std::string());
    second->load(kPlacement, {});
  }
  if (platform::RewardedVideoSource* ad = rewardedAd()) {
    ad->load(settings ? settings->text(platform::setting::kRewardedAdUnit) : std::string(), {std::string(kKeyword)});
    const platform::Ref<AdsManager> self = ref_as(this);
    rewardOwner_ = self;
    ad->set_reward_handler([self] {
      if (AdsManager* m = self.get()) m->HandleUserEarnedReward();
    });
  }
  if (platform::Button* b = button.get()) {
    const platform::Ref<AdsManager> self = ref_as(this);
    b->add_listener([self] {
      if (AdsManager* m = self.get()) m->ShowAd();
    });
  }
}

void AdsManager::OnDestroy() {
  // If another manager's Start has already replaced the handler, clearing it here would lose that
  // manager's rewards.
  if (rewardOwner_.object() != object_ref()) return;
  rewardOwner_ = {};
  if (platform::RewardedVideoSource* ad = rewardedAd()) ad->set_reward_handler({});
}

void AdsManager::Update() {
  const platform::RewardedVideoSource* second = placement();
  const platform::RewardedVideoSource* ad = rewardedAd();
  // Only ever raised here, so ShowAd asks the sources again instead of trusting the flag.
  if ((second && second->is_ready()) || (ad && ad->is_ready())) isAdAvailable = true;
}

void AdsManager::ShowAd() {
  const float r = world().service<platform::Random>().value();
  platform::RewardedVideoSource* second = placement();
  platform::RewardedVideoSource* ad = rewardedAd();
  const bool adReady = ad && ad->is_ready();
  const bool placementReady = second && second->is_ready();
  // The draw decides only which source is tried first; the other one steps in when that is not
  // ready, and with neither ready nothing happens.
  if (r >= kPreferAdFrom) {
    if (adReady) {
      ShowRewardedAd();
    } else if (placementReady) {
      ShowPlacement();
    }
  } else if (placementReady) {
    ShowPlacement();
  } else if (adReady) {
    ShowRewardedAd();
  }
}

void AdsManager::ShowRewardedAd() {
  // The hint comes through the reward event, only for a video watched to the end.
  rewardedAd()->show({});
}

void AdsManager::ShowPlacement() {
  const platform::Ref<AdsManager> self = ref_as(this);
  placement()->show([self](platform::VideoResult result) {
    // NOTE: a video that failed to play earns nothing; finished and skipped ones give the hint.
    if (result == platform::VideoResult::Failed) {
      platform::log::warning("videos: the rewarded video failed to play; no hint was given");
      return;
    }
    if (AdsManager* m = self.get()) {
      m->AddFreeHint();
    } else {
      // Without a manager there is no panel to close, but the hint still counts.
      GrantHint();
    }
  });
}

void AdsManager::HandleUserEarnedReward() {
  AddFreeHint();
}

void AdsManager::AddFreeHint() {
  platform::GameObject* offer = panel.get();
  platform::GameObject* close = closeButton.get();
  // Closing the panel needs both objects; the hint below is given either way.
  if (offer && close) {
    offer->set_active(false);
    if (close->active_self()) {
      if (platform::GameObject* controller = world().find(kLevelManager)) world().send(*controller, "CloseAdPanel");
    }
  }
  GrantHint();
}

void AdsManager::GrantHint() {
  GameManager::AA().availableHints += 1;
  // Saved after the count is raised, so the stored data includes the new hint.
  DataManager::Save();
}

}  // namespace game
