// The level controller's scene changes: LoadLevel, LoadScene by name (the cloud copy, the frame-rate
// verdict on shadows, the save, the silent last second) and LoadScene by scene number.
#include "game/level/LevelsManager.h"
#include "game/services/GPSManager.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

namespace {
constexpr float kWipeSeconds = 0.5f;  // the loading screen fades in over this, in real time
}  // namespace

void LevelsManager::UnpauseForSceneChange() {
  SetTimeScale(1.0f);
  GameManager::AA().isPaused = false;
}

void LevelsManager::LoadLevel() {
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  if (!level) {
    platform::log::error("level select: level {} is not in the catalogue of {} levels; staying in this scene",
                         aa.currentLevelID, aa.levels.size());
    return;
  }
  LoadScene(std::string(scene_of(level->name)));
}

void LevelsManager::LoadScene(std::string levelName) {
  if (isLoading) return;  // one change at a time; a second request would load twice
  const auto* scenes = world().find_service<platform::Scenes>();
  if (!scenes || !scenes->has_scene(levelName)) {
    // Switching to a scene that does not exist would leave the player on a loading screen forever.
    platform::log::error("scene change: there is no scene named \"{}\"; staying in this level", levelName);
    return;
  }
  start_routine(LoadSceneRoutine(std::move(levelName)), "LoadScene");
}

platform::Routine LevelsManager::LoadSceneRoutine(std::string levelName) {
  // The change waits on the game clock: one asked for while paused (the win panel's Next under a
  // pause the lost focus brought) would wait for good. The loading screen covers every panel.
  UnpauseForSceneChange();
  // 1. to 3. Nothing set for later shows over the loading screen: a hint offer due after a restart
  // would pause the game and hold the change up for good.
  isLoading = true;
  cancel_invoke();
  HideAll();
  Show(panels.top, false);
  Show(panels.bottom, false);
  for (platform::ObjRef* panel : {&panels.stageLevel, &panels.dialogs, &panels.resetProgress}) {
    if (platform::GameObject* p = panel->get()) {
      p->set_active(false);
      world().destroy(*p);
    }
    *panel = {};
  }
  // 4. The cloud copy, started and not waited for.
  if (GPSManager::CanSaveCloudCopy()) GPSManager::DataBase_Save();
  // 5. NOTE: the loading screen fading in stands in for the camera's screen wipe.
  Show(panels.loading, true);
  if (platform::GameObject* loading = panels.loading.get())
    if (loading->get_component<platform::CanvasGroup>())
      if (auto* tweens = world().find_service<platform::TweenSystem>()) {
        loading->get_component<platform::CanvasGroup>()->set_alpha(0.0f);
        tweens->fade(*loading, 1.0f, kWipeSeconds).ease(platform::Ease::Linear).real_time();
      }
  // 6.
  co_await platform::wait(kLoadingSeconds);
  // 7. The frame-rate verdict: a device that could not keep up gives shadows up for good.
  GameAA& aa = GameManager::AA();
  if (aa.supportsShadow && aa.shadowOnOff && frames > 0 && AverageFps() < FPSLimit) {
    aa.supportsShadow = false;
    aa.shadowOnOff = false;
    if (auto* render = world().find_service<platform::RenderSettings>();
        render && !render->set_quality(kSlowDeviceQuality))
      platform::log::error("scene change: quality preset {} was refused; the quality stays", kSlowDeviceQuality);
    platform::log::info("scene change: {:.1f} frames per second on average, below {}; shadows are off from now on",
                        AverageFps(), FPSLimit);
  }
  // 8. and 9. The save keeps the player's sound setting; the last second is silent.
  DataManager::Save();
  aa.sfxOnOff = false;
  // 10. and 11.
  co_await platform::wait(kLoadingSeconds);
  if (auto* scenes = world().find_service<platform::Scenes>()) scenes->load(levelName);
}

void LevelsManager::LoadScene(int buildIndex) {
  if (isLoading) return;
  const auto* scenes = world().find_service<platform::Scenes>();
  if (!scenes || !scenes->has_scene(buildIndex)) {
    platform::log::error("scene change: there is no scene at position {} of the scene list; staying in this level",
                         buildIndex);
    return;
  }
  start_routine(LoadSceneByIndexRoutine(buildIndex), "LoadScene");
}

platform::Routine LevelsManager::LoadSceneByIndexRoutine(int buildIndex) {
  UnpauseForSceneChange();
  isLoading = true;
  cancel_invoke();
  HideAll();
  Show(panels.top, false);
  Show(panels.bottom, false);
  Show(panels.loading, true);
  DataManager::Save();
  co_await platform::wait(kLoadingSeconds);
  auto* scenes = world().find_service<platform::Scenes>();
  if (!scenes) co_return;
  platform::SceneLoad load = scenes->load_async(buildIndex);
  load.set_allow_activation(false);
  while (load.valid() && !load.is_done() && !load.is_superseded()) {
    if (load.progress() >= kActivationProgress) load.set_allow_activation(true);
    co_await platform::next_frame();
  }
}

}  // namespace game
