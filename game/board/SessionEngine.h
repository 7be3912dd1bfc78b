// The headless engine a play session runs on: the world and every service the board scene needs,
// with a recording sound backend and a fixed-step host.
#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/World.h"
#include "platform/device/Random.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Pool.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenSystem.h"

#include <cstdint>

namespace game {

// NOTE: composed here until the shared headless engine object exists; the members are the
// services in the order they must be made (and, backwards, torn down).
struct SessionEngine {
  SessionEngine(std::uint32_t seed, double fps) : random(world, seed), host(world, 1.0 / fps) {}
  ~SessionEngine() { world.clear(); }
  SessionEngine(const SessionEngine&) = delete;
  SessionEngine& operator=(const SessionEngine&) = delete;

  platform::World world;
  platform::RecordingBackend backend{world.clock()};
  platform::AudioSystem audio{world, backend};
  platform::Input input{world};
  platform::Physics physics{world};
  platform::TweenSystem tweens{world};
  platform::Templates templates{world};
  platform::Pool pool{world, templates};
  platform::Scenes scenes{world};
  platform::Random random;
  platform::HeadlessHost host;
};

}  // namespace game
