// AudioManager: the game's named sounds on two voice channels, the level music, and the one
// sound switch applied to everything that sounds.
#pragma once

#include "game/audio/SoundClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RecordingBackend;
class Scenes;
struct SceneInfo;
}  // namespace platform

namespace game {

class AudioManager : public platform::Component {
 public:
  // The clip set, filled by the scene that creates the manager (see clips_from_bank).
  aud audios;

  // The three channels, created on this manager's object by the first scene load it sees.
  // They live as long as that object; once it is gone they read as empty.
  static inline platform::Ref<platform::AudioSource> _audioBGM;   // music; loops
  static inline platform::Ref<platform::AudioSource> _audioDore;  // Zada's voice and interface sounds
  static inline platform::Ref<platform::AudioSource> _audioDare;  // Revu's voice
  // The live manager, set when it starts; Play2D does nothing without it.
  static inline platform::Ref<AudioManager> instance;
  // The name the scenes give the manager's object; its channels' sounds are recorded under it.
  static constexpr std::string_view kObjectName = "AudioManager";

  // Plays the sound `clip` (one of the names of kSoundNames) on the Dore channel when `flag` is
  // true, else on the Dare channel, cutting whatever that channel played. An unknown or missing
  // name leaves the channel stopped and silent. Nothing happens while the sound switch is off.
  static void Play2D(std::optional<std::string_view> clip, bool flag);
  // The named sounds the voice channels played in `recorded`, in order (music loops are left out);
  // none without a recording.
  static std::vector<std::string> PlayedSounds(const platform::RecordingBackend* recorded);

  // Registered with the scene service while enabled: makes the channels on the first call and
  // starts the scene's music from its beginning, or stops it for scenes without music.
  void OnSceneLoaded(const platform::SceneInfo& scene);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Master volume from the sound switch; music off once a level is won or lost.
  void Update() override;
  void OnDestroy() override;

 private:
  void make_channels();

  platform::Scenes* scenes_ = nullptr;  // where the handler is registered, while enabled
  platform::Event<const platform::SceneInfo&>::Token scene_token_ = 0;
};

}  // namespace game
