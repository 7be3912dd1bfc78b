// StreamVideo: the intro video scene's component. Plays the video with its soundtrack, shows the
// text panel that starts the story, and after the text time lets a touch (or Enter, Space, a
// gamepad's A) go on to "Level1".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace platform {
class AudioSource;
class VideoPlayer;
}  // namespace platform

namespace game {

class StreamVideo : public platform::Component {
 public:
  static constexpr std::string_view kNextScene = "Level1";
  static constexpr float kDefaultVideoDuration = 3.0f;
  static constexpr float kDefaultTextDuration = 10.0f;
  // The single wait given to a video that is not prepared at once.
  static constexpr double kPrepareWaitSeconds = 1.0;

  platform::Ref<platform::VideoPlayer> videoPlayer;  // taken from its own object at Start
  platform::Ref<platform::AudioSource> audioSource;  // taken from its own object at Start
  float videoDuration = kDefaultVideoDuration;
  float textDuration = kDefaultTextDuration;
  bool isLoaded = false;
  platform::ObjRef canvas;  // the text panel, hidden until videoDuration has passed

  // Loads the save when created, so the video starts from the player's own record.
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::Routine Play();
};

}  // namespace game
