// The engine: one World and every engine service, wired in the fixed frame order. Hosts (the
// headless host, the window host) and tests own one Engine.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Templates.h"
#include "platform/text/Localization.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Ui.h"

#include <functional>
#include <memory>

namespace platform {

struct EngineOptions {
  // Makes the sound output; headless engines record what plays instead.
  std::function<std::unique_ptr<AudioBackend>(const Clock&)> audio_backend;
  int screen_width = 1920;
  int screen_height = 1080;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Destroys every object while the services that their OnDestroy may call still exist.
  ~Engine();

  World& world() { return world_; }
  TweenSystem& tweens() { return tweens_; }
  Physics& physics() { return physics_; }
  Input& input() { return input_; }
  Templates& templates() { return templates_; }
  Pool& pool() { return pool_; }
  Scenes& scenes() { return scenes_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  Localization& text() { return text_; }
  RenderSettings& render() { return render_; }
  AudioSystem& audio() { return audio_; }
  Ui& ui() { return ui_; }
  // The recording sound output of a headless engine; nullptr when another backend plays.
  RecordingBackend* recording() { return dynamic_cast<RecordingBackend*>(audio_backend_.get()); }

  // One place for the screen size, which input, layout, camera and device facts all read.
  void set_screen_size(int width, int height);

  void frame(double dt) { world_.frame(dt); }

 private:
  // The world comes first so that it outlives the services registered with it.
  World world_;
  Input input_{world_};
  TweenSystem tweens_{world_};
  Physics physics_{world_};
  Templates templates_{world_};
  Pool pool_{world_, templates_};
  Scenes scenes_{world_};
  Random random_{world_};
  Device device_{world_};
  Localization text_{world_};
  RenderSettings render_{world_};
  std::unique_ptr<AudioBackend> audio_backend_;
  AudioSystem audio_;
  Ui ui_{world_, render_};
};

}  // namespace platform
