// The lift switch tile's button: pressed while a body stands in the switch's volume, with its
// textures and a tic / toc sound.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioSource;
class MeshRenderer;
}  // namespace platform

namespace game {

class LiftBotonManager : public platform::Component {
 public:
  static constexpr float kPressedHeight = 0.0f;   // world height of the pressed button
  static constexpr float kReleasedHeight = 0.1f;  // world height of the released button
  static constexpr float kButtonSpeed = 1.0f;     // units per second

  std::string on;   // texture of the released button
  std::string off;  // texture of the pressed button
  platform::ObjRef boton;
  std::vector<platform::Ref<platform::MeshRenderer>> renderers;
  std::string tic;
  std::string toc;
  platform::Ref<platform::AudioSource> audioSource;

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  void SetBotonOnOff(bool _flag);
  void PlayTicToc(bool _flag);

 private:
  std::optional<bool> shown_;  // the state last asked for, while its move runs or holds
};

}  // namespace game
