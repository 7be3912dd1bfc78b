// The audio manager.
#include "game/audio/AudioManager.h"

#include "game/state/GameAA.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/scene/Scenes.h"

namespace game {

namespace {

// The scene at this place in the scene list is the start-up scene, which has no music.
constexpr int kStartupScenePosition = 0;
// Scenes whose name holds this are level scenes: their music ends with the level.
constexpr std::string_view kLevelSceneMark = "Level";

constexpr float kMasterOn = 1.0f;
constexpr float kMasterOff = 0.0f;

ClipRef music_for(const aud& clips, const platform::SceneInfo& scene) {
  if (scene.position == kStartupScenePosition) return nullptr;
  if (scene.name == "Level1") return clips.level1;
  if (scene.name == "Level2") return clips.level2;
  if (scene.name == "Level3") return clips.level3;
  return nullptr;
}

}  // namespace

void AudioManager::Play2D(std::optional<std::string_view> clip, bool flag) {
  if (!GameManager::AA().sfxOnOff) return;
  AudioManager* manager = instance.get();
  if (!manager) return;
  // NOTE: the channels exist from the manager's first scene load on; a call before it has no
  // channel to cut or play on and is silent, like a call without a manager.
  platform::AudioSource* channel = (flag ? _audioDore : _audioDare).get();
  if (!channel) return;
  channel->clear_clip();
  channel->stop();
  if (clip)
    if (ClipRef aud::*field = find_sound(*clip)) channel->set_clip(manager->audios.*field);
  if (channel->clip()) channel->play();
}

void AudioManager::make_channels() {
  // Only when the stored channels are gone: a source some scene put on this object must not keep
  // the manager without channels for good.
  if (_audioBGM && _audioDore && _audioDare) return;
  platform::GameObject& self = object();
  auto& bgm = self.add_component<platform::AudioSource>();
  auto& dore = self.add_component<platform::AudioSource>();
  auto& dare = self.add_component<platform::AudioSource>();
  _audioBGM = bgm.ref_as(&bgm);
  _audioDore = dore.ref_as(&dore);
  _audioDare = dare.ref_as(&dare);
}

void AudioManager::OnSceneLoaded(const platform::SceneInfo& scene) {
  make_channels();
  platform::AudioSource* bgm = _audioBGM.get();
  if (!bgm) return;
  if (ClipRef music = music_for(audios, scene)) {
    bgm->set_clip(std::move(music));
    bgm->set_loop(true);
    bgm->play();
  } else {
    bgm->stop();
  }
}

void AudioManager::OnEnable() {
  scenes_ = world().find_service<platform::Scenes>();
  if (!scenes_) {
    platform::log::warning("audio manager \"{}\": this host has no scene service; the music will not follow scenes",
                           object().name());
    return;
  }
  scene_token_ = scenes_->scene_loaded().subscribe([this](const platform::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void AudioManager::OnDisable() {
  // The scene service may have left the world before this object (hosts tear down in any order).
  if (scenes_ && world().find_service<platform::Scenes>() == scenes_) scenes_->scene_loaded().unsubscribe(scene_token_);
  scenes_ = nullptr;
  if (platform::AudioSource* bgm = _audioBGM.get()) bgm->stop();
}

void AudioManager::Start() {
  instance = ref_as(this);
}

void AudioManager::Update() {
  const GameAA& aa = GameManager::AA();
  if (auto* audio = world().find_service<platform::AudioSystem>())
    audio->set_master_volume(aa.sfxOnOff ? kMasterOn : kMasterOff);
  if (!aa.showWin && !aa.isGameOver) return;
  const auto* scenes = world().find_service<platform::Scenes>();
  if (scenes && scenes->active_name().find(kLevelSceneMark) != std::string::npos)
    if (platform::AudioSource* bgm = _audioBGM.get()) bgm->stop();
}

void AudioManager::OnDestroy() {
  // The statics must not outlive the world that holds these objects.
  if (instance.get() == this) instance = {};
  for (auto* channel : {&_audioBGM, &_audioDore, &_audioDare})
    if (channel->object() == object().ref()) *channel = {};
}

std::vector<std::string> AudioManager::PlayedSounds(const platform::RecordingBackend* recorded) {
  std::vector<std::string> names;
  if (recorded)
    for (const platform::AudioEvent& event : recorded->events())
      if (event.kind == platform::AudioEventKind::Play && event.source == kObjectName) names.push_back(event.clip);
  return names;
}

}  // namespace game
