// The intro video: preparation, playback, the text panel and the touch that goes on.
#include "game/startup/StreamVideo.h"

#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "platform/video/VideoPlayer.h"

namespace game {

void StreamVideo::Awake() {
  DataManager::Load();
}

void StreamVideo::Start() {
  // The video is heard whatever the sound setting.
  world().service<platform::AudioSystem>().set_master_volume(1.0f);
  if (auto* player = object().get_component<platform::VideoPlayer>()) videoPlayer = player->ref_as(player);
  if (auto* source = object().get_component<platform::AudioSource>()) audioSource = source->ref_as(source);
  start_routine(Play(), "StreamVideo");
}

platform::Routine StreamVideo::Play() {
  if (platform::VideoPlayer* player = videoPlayer.get()) {
    player->Prepare();
    if (!player->prepared()) co_await platform::wait(kPrepareWaitSeconds);
  }
  // Started even when it is not prepared yet: the picture follows when it is.
  if (platform::VideoPlayer* player = videoPlayer.get()) player->Play();
  if (platform::AudioSource* source = audioSource.get()) source->play();
  GameManager::AA().currentLevelID = 0;
  DataManager::Save();
  co_await platform::wait(videoDuration);
  if (platform::GameObject* panel = canvas.get()) panel->set_active(true);
  co_await platform::wait(textDuration);
  isLoaded = true;
}

void StreamVideo::Update() {
  const platform::Input& input = world().service<platform::Input>();
  if (isLoaded && (input.primary_down() || input.go_on_pressed())) {
    isLoaded = false;  // one request; the scene goes at the end of the frame
    world().service<platform::Scenes>().load(kNextScene);
  }
}

}  // namespace game
