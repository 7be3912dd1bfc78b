// Cloud messaging's registration with the world.
#include "platform/online/Messaging.h"

#include "platform/core/World.h"

namespace platform {

Messaging::Messaging(World& world) {
  world.provide<Messaging>(this);
}

}  // namespace platform
