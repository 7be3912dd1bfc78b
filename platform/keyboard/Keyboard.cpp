// The keyboard service (see Keyboard.h).
#include "platform/keyboard/Keyboard.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

namespace platform {

Keyboard::Keyboard(World& world) : world_(&world) {
  world.provide<Keyboard>(this);
}

Keyboard::~Keyboard() {
  if (world_ && world_->find_service<Keyboard>() == this) world_->provide<Keyboard>(nullptr);
}

int Keyboard::index_of(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

void Keyboard::set(char letter, bool down) {
  const int i = index_of(letter);
  if (i < 0) {
    log::error("keyboard: key code {} is not a letter A to Z; the key is ignored",
               static_cast<int>(static_cast<unsigned char>(letter)));
    return;
  }
  held_.set(static_cast<std::size_t>(i), down);
}

bool Keyboard::held(char letter) const {
  const int i = index_of(letter);
  return i >= 0 && held_.test(static_cast<std::size_t>(i));
}

}  // namespace platform
