// The keyboard service (see Keyboard.h).
#include "platform/keyboard/Keyboard.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>

namespace platform {

// Keeps the names of the held keys in a list, each name at most once, and offers itself to the
// world as a service. Letters are turned into upper-case names first, so 'k' and 'K' mean the same
// key as "K".
Keyboard::Keyboard(World& world) : world_(&world) {
  world.provide<Keyboard>(this);
}

Keyboard::~Keyboard() {
  // Withdraws only its own registration; a keyboard registered later stays in place.
  if (world_ && world_->find_service<Keyboard>() == this) world_->provide<Keyboard>(nullptr);
}

std::string Keyboard::letter_name(char letter) {
  if (letter >= 'a' && letter <= 'z') return std::string(1, static_cast<char>(letter - 'a' + 'A'));
  if (letter >= 'A' && letter <= 'Z') return std::string(1, letter);
  log::error("keyboard: key code {} is not a letter A to Z; the key is ignored",
             static_cast<int>(static_cast<unsigned char>(letter)));
  return {};
}

void Keyboard::press(std::string_view key) {
  // The empty name that letter_name gives for a non-letter ends here.
  if (!key.empty() && !held(key)) held_.emplace_back(key);
}

void Keyboard::release(std::string_view key) {
  held_.erase(std::remove(held_.begin(), held_.end(), key), held_.end());
}

void Keyboard::press(char letter) {
  press(letter_name(letter));
}

void Keyboard::release(char letter) {
  release(letter_name(letter));
}

bool Keyboard::held(std::string_view key) const {
  return std::find(held_.begin(), held_.end(), key) != held_.end();
}

bool Keyboard::held(char letter) const {
  // Tested before letter_name, so asking about a non-letter logs no error.
  if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'))) return false;
  return held(std::string_view(letter_name(letter)));
}

}  // namespace platform
