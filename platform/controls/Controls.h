// Controls: which keys and gamepad buttons ask for each of the player's actions. Every action has
// its keys and its buttons; a key or a button serves one action at most. Rebinding replaces an
// action's keys (or buttons) with the one pressed, and is refused when another action holds it.
// Kept in settings.json by name: "keys": {"undo": ["Backspace", "U"], ...} and "gamepad": {"undo":
// ["x"], ...}; an entry that cannot be used (a name the game does not know, a key another action
// holds, no key at all) falls back to the action's defaults with one warning naming file and key.
// Menus have fixed keys of their own on top (KeyRouter): arrows and Tab move the focus, Enter and
// Space press, Escape goes back; on a gamepad the d-pad or the stick, A and B, Start.
#pragma once

#include "platform/device/Settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

enum class Action : std::uint8_t {
  MoveUp,     // the screen's up-right diagonal
  MoveRight,  // down-right
  MoveDown,   // down-left
  MoveLeft,   // up-left
  Undo,
  Redo,
  Restart,
  Hint,
  Back,  // pause in play, back in a menu
  Next,
  Levels,         // the level select
  GamePointer,    // show the game's pointer picture while held
  SystemPointer,  // the system's pointer while held
  FullScreen,
};
inline constexpr std::array<Action, 14> kActions{
    Action::MoveUp, Action::MoveRight,   Action::MoveDown,      Action::MoveLeft,  Action::Undo,
    Action::Redo,   Action::Restart,     Action::Hint,          Action::Back,      Action::Next,
    Action::Levels, Action::GamePointer, Action::SystemPointer, Action::FullScreen};

// The action's name in settings.json ("moveUp", "undo" ...) and the term of its name on screen.
std::string_view action_name(Action action);
std::string_view action_term(Action action);

// What a rebinding came to.
struct Rebinding {
  enum class Outcome { Bound, Taken, Unknown, NotBindable };
  Outcome outcome = Outcome::Bound;
  std::optional<Action> holder;  // Taken: the action that has it
  bool bound() const { return outcome == Outcome::Bound; }
};

class Controls {
 public:
  static constexpr std::string_view kKeysGroup = "keys";
  static constexpr std::string_view kGamepadGroup = "gamepad";

  // The defaults.
  Controls();
  // Also registers with the world, so components reach it with world().find_service<Controls>().
  explicit Controls(World& world);
  ~Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  const std::vector<std::string>& keys(Action action) const;
  const std::vector<std::string>& buttons(Action action) const;
  std::optional<Action> action_of_key(std::string_view key) const;
  std::optional<Action> action_of_button(std::string_view button) const;

  // The action's keys become `key` alone (its buttons, `button` alone). Refused, nothing changed,
  // for a name the game does not know, a d-pad button, or one another action holds. Binding what
  // the action has already is accepted and changes nothing else.
  Rebinding bind_key(Action action, std::string_view key);
  Rebinding bind_button(Action action, std::string_view button);
  // Every action back to its defaults.
  void reset();
  bool is_default() const;
  // Counts every change of the bindings (a rebinding, a reset, a load), so readers can follow them.
  std::uint64_t revision() const { return revision_; }

  // settings.json: the keys ("keys/<action>", "gamepad/<action>") with the defaults, reading them
  // (see above) and putting the bindings into a set of settings (the caller saves the keys).
  static std::vector<SettingDefinition> setting_definitions();
  static std::vector<std::string> setting_keys();
  void load(const Settings& settings);
  void store(Settings& settings) const;

 private:
  struct Binding {
    std::vector<std::string> keys;
    std::vector<std::string> buttons;
  };
  static const std::array<Binding, kActions.size()>& defaults();
  Binding& of(Action action) { return bindings_[static_cast<std::size_t>(action)]; }
  const Binding& of(Action action) const { return bindings_[static_cast<std::size_t>(action)]; }

  World* world_ = nullptr;
  std::array<Binding, kActions.size()> bindings_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform
