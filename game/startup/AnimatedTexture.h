// AnimatedTexture: scrolls the picture of one of its object's surface materials (a conveyor's
// moving belt), and can loop a sound with it that falls silent when the level ends or sound is off.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class AudioSource;
class MeshRenderer;
}  // namespace platform

namespace game {

class AnimatedTexture : public platform::Component {
 public:
  enum class EaseType { Lineal = 0, Sin = 1 };
  static constexpr float kSinScale = 0.01f;

  EaseType easeType = EaseType::Lineal;
  platform::Vec2 offSetSpeed{1.0f, 1.0f};
  int materialIndex = 0;
  std::shared_ptr<const platform::AudioClip> _audio;  // looped while the object lives; none by default

  platform::Vec2 offSet{0.0f};

  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::MeshRenderer> renderer_;
  platform::Ref<platform::AudioSource> source_;
};

}  // namespace game
