// Engine construction and teardown.
#include "platform/host/Engine.h"

namespace platform {

Engine::Engine() = default;

Engine::~Engine() {
  world_.clear();
}

}  // namespace platform
