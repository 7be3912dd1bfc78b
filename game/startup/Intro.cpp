// The intro: poster, quality, version, the timed routine and the hand-over to the level scene.
#include "game/startup/Intro.h"

#include "game/startup/IntroOnline.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/device/Random.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// Picks the poster and the quality, then runs a timed routine that starts the online work, waits,
// and hands over to the level scene. Sign-in runs alongside the wait: its callback fills userId,
// which Run reads together with playerId only afterwards, so a late answer does not hold up the
// start. ShowNextScene comes last: it prepares the shared game state, saves it and loads the scene
// named by the current level.
int Intro::QualityFor(bool supportsShadows, int screenWidth) {
  if (supportsShadows) return platform::kQualityHigh;
  return screenWidth <= kLowQualityMaxWidth ? platform::kQualityLow : platform::kQualityMedium;
}

void Intro::Start() {
  ShowPoster();
  world().service<platform::Device>().set_keep_screen_on(true);
  SetQuality();
  start_routine(Run(), "Intro");
}

void Intro::ShowPoster() {
  const int count = static_cast<int>(posters.size());
  if (count == 0) {
    platform::log::warning("intro: no poster pictures are set; the background stays as the scene made it");
    return;
  }
  // The first poster is the store picture and never shown, unless it is the only one there is.
  shownPoster_ = count == 1 ? 0 : world().service<platform::Random>().range(1, count);
  if (platform::Image* image = background.get()) image->set_picture(posters[static_cast<std::size_t>(shownPoster_)]);
}

void Intro::SetQuality() {
  const platform::Device& device = world().service<platform::Device>();
  const int preset = QualityFor(device.supports_shadows(), device.screen_size().width);
  if (!world().service<platform::RenderSettings>().set_quality(preset))
    platform::log::warning("Can't set quality settings");
}

platform::Routine Intro::Run() {
  if (platform::Text* label = version.get()) label->set_text("v" + std::string(platform::Device::version()));
  IntroOnline* online = world().find_service<IntroOnline>();
  if (world().service<platform::Device>().network_reachable()) FirebaseAuth();
  if (online) {
    // The callbacks can run after this component is gone, so they hold a Ref and check it at each
    // call instead of capturing this.
    const platform::Ref<Intro> self = ref_as(this);
    online->ListenForMessages(
        [self] {
          if (Intro* intro = self.get()) intro->OnTokenReceived();
        },
        [self](const std::string& sender) {
          if (Intro* intro = self.get()) intro->OnMessageReceived(sender);
        });
  }
  co_await platform::wait(timeShowingIntro);

  // Asked only after the wait, which gives the player that time to get signed in; the service is
  // looked up afresh because many frames have passed.
  if (IntroOnline* games = world().find_service<IntroOnline>(); games && games->Authenticated())
    playerId = games->PlayerId();
  platform::SaveStore* store = DataManager::Store();
  const int firstPlay = store ? store->get_int(kFirstPlayKey, 0) : 0;
  // The restore needs both ids and no first-play mark; without a store firstPlay counts as 0 too.
  // Once ShowNextScene has stored the mark as 1, later starts skip the restore and its extra
  // second.
  if (!userId.empty() && !playerId.empty() && firstPlay == 0) {
    DataBase_Load();
    // The cloud copy goes into the game state during this wait; ShowNextScene reads the current
    // level from that state and saves it, so it has to run afterwards.
    co_await platform::wait(kRestoreWaitSeconds);
  }
  ShowNextScene();
}

void Intro::FirebaseAuth() {
  IntroOnline* online = world().find_service<IntroOnline>();
  if (!online) return;  // no online layer: as without a network
  const platform::Ref<Intro> self = ref_as(this);
  online->SignIn(email, password, [self](const std::string& id) {
    if (Intro* intro = self.get()) intro->userId = id;
  });
}

void Intro::DataBase_Load() {
  if (IntroOnline* online = world().find_service<IntroOnline>()) online->LoadCloudCopy(userId, playerId);
}

void Intro::OnTokenReceived() {
  platform::log::info("Received a registration token.");
}

void Intro::OnMessageReceived(const std::string& sender) {
  platform::log::info("Received a new message from: {}", platform::log_quoted(sender, 80));
}

void Intro::ShowNextScene() {
  // Checked first, so that a refusal leaves the first-play mark and the saved progress untouched.
  if (!nextScene) {
    platform::log::warning("Don't have write Scene name to load.");
    return;
  }
  if (platform::SaveStore* store = DataManager::Store()) store->set_int(kFirstPlayKey, 1);
  GameAA& aa = GameManager::AA();
  if (aa.levelProps.empty()) StartProgressOver(aa);
  aa.supportsShadow = world().service<platform::Device>().supports_shadows();
  if (aa.levels.empty()) {
    platform::log::error("intro: the level catalogue is empty; the intro stays on screen");
    return;
  }
  // currentLevelID counts from 0: with 20 levels, 0 to 19 pass, while -1 or 20 is reset to 0, the
  // level the log calls 1.
  if (aa.currentLevelID < 0 || static_cast<std::size_t>(aa.currentLevelID) >= aa.levels.size()) {
    platform::log::error("intro: current level {} is outside the catalogue of {} levels; going to level 1",
                         aa.currentLevelID, aa.levels.size());
    aa.currentLevelID = 0;
  }
  // Saved after the range check, so a corrected level id is what gets stored, and before the scene
  // change begins.
  DataManager::Save();
  const std::string& name = aa.levels[static_cast<std::size_t>(aa.currentLevelID)].name;
  const std::string scene(scene_of(name));
  // An unknown scene is refused with the scene service's own error line; the intro stays.
  world().service<platform::Scenes>().load_async(scene);
}

}  // namespace game
