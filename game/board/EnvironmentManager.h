// EnvironmentManager: puts the scenery of the current level's environment under its object when
// it starts; on a device without shadows the scenery's first particle system is left out.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace game {

class EnvironmentManager : public platform::Component {
 public:
  // Template names, one per EnvType value in order (Environment1 first).
  std::vector<std::string> envs;

  void Start() override;
};

}  // namespace game
