// The engine: one World and every engine service, wired in the fixed frame order. Hosts (the
// headless host, the window host) and tests own one Engine.
#pragma once

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Templates.h"
#include "platform/text/Localization.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Destroys every object while the services that their OnDestroy may call still exist.
  ~Engine();

  World& world() { return world_; }
  TweenSystem& tweens() { return tweens_; }
  Input& input() { return input_; }
  Templates& templates() { return templates_; }
  Pool& pool() { return pool_; }
  Scenes& scenes() { return scenes_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Localization& text() { return text_; }

  void frame(double dt) { world_.frame(dt); }

 private:
  // The world comes first so that it outlives the services registered with it.
  World world_;
  Input input_{world_};
  TweenSystem tweens_{world_};
  Templates templates_{world_};
  Pool pool_{world_, templates_};
  Scenes scenes_{world_};
  Random random_{world_};
  Device device_{world_};
  Localization text_{world_};
};

}  // namespace platform
