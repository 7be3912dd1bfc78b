// The keyboard service: which letter keys are held right now. The window host reports presses and
// releases; game code asks held('K'). Touch-only hosts provide none, and code that finds no
// keyboard service simply sees no key held.
#pragma once

#include <bitset>

namespace platform {

class World;

class Keyboard {
 public:
  static constexpr int kLetters = 26;

  Keyboard() = default;
  // Also registers with the world, so components reach it with world().find_service<Keyboard>().
  explicit Keyboard(World& world);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

  // Letters 'A' to 'Z' (either case). Anything else is refused with one error line.
  void press(char letter) { set(letter, true); }
  void release(char letter) { set(letter, false); }
  // Losing focus lets every key go: the release would never arrive.
  void release_all() { held_.reset(); }
  bool held(char letter) const;

 private:
  static int index_of(char letter);
  void set(char letter, bool down);

  World* world_ = nullptr;
  std::bitset<kLetters> held_;
};

}  // namespace platform
