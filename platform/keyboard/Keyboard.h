// The keyboard service: which keys are held right now, by the window system's names ("K",
// "Left Shift"). The window host reports presses and releases; game code asks held("K"). Touch-only
// hosts provide none, and code that finds no keyboard service simply sees no key held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

class Keyboard {
 public:
  Keyboard() = default;
  // Also registers with the world, so components reach it with world().find_service<Keyboard>().
  explicit Keyboard(World& world);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

  void press(std::string_view key);
  void release(std::string_view key);
  // Letters 'A' to 'Z' (either case), by the letter. Anything else is refused with one error line.
  void press(char letter);
  void release(char letter);
  // Losing focus lets every key go: the release would never arrive.
  void release_all() { held_.clear(); }
  bool held(std::string_view key) const;
  bool held(char letter) const;

 private:
  static std::string letter_name(char letter);

  World* world_ = nullptr;
  std::vector<std::string> held_;
};

}  // namespace platform
