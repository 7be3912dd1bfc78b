// Shows the lift switch's state on a lift: its textures, and a sound when the lifts go up or down.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
class MeshRenderer;
}  // namespace platform

namespace game {

class LiftManager : public platform::Component {
 public:
  std::string on;   // texture while the lifts are raised
  std::string off;  // texture while they are down
  std::vector<platform::Ref<platform::MeshRenderer>> renderers;
  bool flag = false;  // the switch state shown
  std::string liftUp;
  std::string liftDown;
  platform::Ref<platform::AudioSource> audioSource;

  void Start() override;
  void Update() override;

  void SetLiftOnOff();
  void PlayUpDown();
};

}  // namespace game
