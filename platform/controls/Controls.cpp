// The player's controls (see Controls.h).
#include "platform/controls/Controls.h"

#include "platform/controls/InputNames.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <algorithm>

namespace platform {

namespace {

// Keeps the keys and gamepad buttons of each action, finds the action a name belongs to, and moves
// the bindings to and from the settings. The name table, the defaults and the bindings are all
// indexed by the action's numeric value, so their rows must stay in the order of the enum. A
// rebinding checks the name, then looks for another holder, and only then replaces the list.
// Loading starts from the defaults and lays the usable entries of the settings over them. Accepted
// rebindings, resets and loads raise the revision, which tells readers to look again.
struct NamedAction {
  Action action;
  std::string_view name;
  std::string_view term;
};

// The lookups go by position and do not read the action field, so a row out of place would give
// another action's name. A row left out would still compile and leave the last names empty.
constexpr std::array<NamedAction, kActions.size()> kNames{{
    {Action::MoveUp, "moveUp", "controls.moveUp"},
    {Action::MoveRight, "moveRight", "controls.moveRight"},
    {Action::MoveDown, "moveDown", "controls.moveDown"},
    {Action::MoveLeft, "moveLeft", "controls.moveLeft"},
    {Action::Undo, "undo", "controls.undo"},
    {Action::Redo, "redo", "controls.redo"},
    {Action::Restart, "restart", "controls.restart"},
    {Action::Hint, "hint", "controls.hint"},
    {Action::Back, "back", "controls.back"},
    {Action::Next, "next", "controls.next"},
    {Action::Levels, "levels", "controls.levels"},
    {Action::GamePointer, "gamePointer", "controls.gamePointer"},
    {Action::SystemPointer, "systemPointer", "controls.systemPointer"},
    {Action::FullScreen, "fullScreen", "controls.fullScreen"},
}};

// For the group "keys" and Action::Undo this gives "keys/undo".
std::string setting_key(std::string_view group, Action action) {
  return std::string(group) + "/" + std::string(action_name(action));
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// False both for an unknown name and for a known button that may not be bound, so load() reports
// the two alike.
bool is_bindable_button(std::string_view name) {
  const auto button = pad_button_from_name(name);
  return button && is_bindable(*button);
}

}  // namespace

std::string_view action_name(Action action) {
  return kNames[static_cast<std::size_t>(action)].name;
}

std::string_view action_term(Action action) {
  return kNames[static_cast<std::size_t>(action)].term;
}

// The rows have no labels and follow the enum: the fifth, with Backspace, U and x, belongs to
// Undo, whose value is 4. The table is built on the first call and lives on, so references to it
// stay valid.
const std::array<Controls::Binding, kActions.size()>& Controls::defaults() {
  // The keys the game has always had, and M for the level select; the gamepad's face and shoulder
  // buttons for the actions of play, Start and B (and Back) for the pause, the left trigger for
  // the level select.
  static const std::array<Binding, kActions.size()> kDefaults{{
      {{"E", "Keypad 9", "Up", "W"}, {}},
      {{"C", "Keypad 3", "Right", "D"}, {}},
      {{"Z", "Keypad 1", "Down", "S"}, {}},
      {{"Q", "Keypad 7", "Left", "A"}, {}},
      {{"Backspace", "U"}, {"x"}},
      {{"Y"}, {"rightshoulder"}},
      {{"R"}, {"leftshoulder"}},
      {{"H"}, {"y"}},
      {{"Escape", "AC Back"}, {"b", "back", "start"}},
      {{"N"}, {}},
      {{"M"}, {"lefttrigger"}},
      {{"K"}, {}},
      {{"L"}, {}},
      {{"F11"}, {}},
  }};
  return kDefaults;
}

Controls::Controls() : bindings_(defaults()) {}

// The default constructor runs first, so the bindings are filled before the world can hand this
// object out.
Controls::Controls(World& world) : Controls() {
  world_ = &world;
  world.provide<Controls>(this);
}

Controls::~Controls() {
  // Withdraws only its own registration: another Controls may have taken the place since. The
  // world must still exist at this point.
  if (world_ && world_->find_service<Controls>() == this) world_->provide<Controls>(nullptr);
}

const std::vector<std::string>& Controls::keys(Action action) const {
  return of(action).keys;
}

const std::vector<std::string>& Controls::buttons(Action action) const {
  return of(action).buttons;
}

// A key serves one action at most, so the first match is the only one.
std::optional<Action> Controls::action_of_key(std::string_view key) const {
  for (Action a : kActions)
    if (contains(of(a).keys, key)) return a;
  return std::nullopt;
}

std::optional<Action> Controls::action_of_button(std::string_view button) const {
  for (Action a : kActions)
    if (contains(of(a).buttons, button)) return a;
  return std::nullopt;
}

Rebinding Controls::bind_key(Action action, std::string_view key) {
  if (!is_key_name(key)) return {Rebinding::Outcome::Unknown, std::nullopt};
  // A key this action already holds passes. Undo has Backspace and U by default; binding U to it
  // leaves U alone.
  if (const auto holder = action_of_key(key); holder && *holder != action) return {Rebinding::Outcome::Taken, holder};
  // The new string is built before the old list goes, so `key` may be a view into that very list.
  of(action).keys = {std::string(key)};
  ++revision_;
  return {};
}

Rebinding Controls::bind_button(Action action, std::string_view button) {
  const auto known = pad_button_from_name(button);
  if (!known) return {Rebinding::Outcome::Unknown, std::nullopt};
  // Tested before the holder, so a d-pad button is reported as NotBindable and not as Taken.
  if (!is_bindable(*known)) return {Rebinding::Outcome::NotBindable, std::nullopt};
  if (const auto holder = action_of_button(button); holder && *holder != action)
    return {Rebinding::Outcome::Taken, holder};
  of(action).buttons = {std::string(button)};
  ++revision_;
  return {};
}

void Controls::reset() {
  bindings_ = defaults();
  ++revision_;
}

// The order of the names counts: U before Backspace is not the default for Undo.
bool Controls::is_default() const {
  for (Action a : kActions) {
    const Binding& now = of(a);
    const Binding& was = defaults()[static_cast<std::size_t>(a)];
    if (now.keys != was.keys || now.buttons != was.buttons) return false;
  }
  return true;
}

// Two entries for each action, keys first and then buttons: 28 for the 14 actions. setting_keys()
// is derived from this list, so the two cannot drift apart.
std::vector<SettingDefinition> Controls::setting_definitions() {
  std::vector<SettingDefinition> out;
  for (Action a : kActions) {
    const Binding& d = defaults()[static_cast<std::size_t>(a)];
    out.push_back({setting_key(kKeysGroup, a), d.keys, false, true});
    out.push_back({setting_key(kGamepadGroup, a), d.buttons, false, true});
  }
  return out;
}

std::vector<std::string> Controls::setting_keys() {
  std::vector<std::string> out;
  for (const SettingDefinition& d : setting_definitions()) out.push_back(d.key);
  return out;
}

void Controls::load(const Settings& settings) {
  const std::string source = log_quoted(settings.file() ? settings.file()->string() : std::string("settings"));
  // One side of the bindings (keys or buttons): the entries the file gives are taken in the order
  // of the actions while they are sound; the others, and the actions the file leaves out, keep
  // their defaults, less what an action before them took.
  const auto read_side = [&](std::string_view group, bool keys) {
    const auto defaults_of = [keys](Action a) -> const std::vector<std::string>& {
      const Binding& d = defaults()[static_cast<std::size_t>(a)];
      return keys ? d.keys : d.buttons;
    };
    const auto side = [keys](Binding& b) -> std::vector<std::string>& { return keys ? b.keys : b.buttons; };
    // The names given out so far on this side. Keys and buttons are read in separate calls, so
    // they never clash with each other.
    std::vector<std::string> taken;
    std::array<bool, kActions.size()> from_file{};
    for (Action a : kActions) {
      const std::string key = setting_key(group, a);
      if (!settings.is_set(key)) continue;
      const std::vector<std::string>& names = settings.list(key);
      // An action must have a key but may do without a button, as the moves do by default.
      std::string fault = keys && names.empty() ? "no key at all" : "";
      // One bad name rejects the whole entry, and the first fault found is the one logged. A name
      // is also bad when an earlier action took it or when it stands twice in its own entry.
      for (const std::string& n : names) {
        if (keys ? !is_key_name(n) : !is_bindable_button(n)) {
          fault = log_quoted(n) + (keys ? " is not a key" : " is not a gamepad button the game binds");
        } else if (contains(taken, n) || std::count(names.begin(), names.end(), n) > 1) {
          fault = log_quoted(n) + " is bound twice";
        }
        if (!fault.empty()) break;
      }
      if (!fault.empty()) {
        log::warning("{} {}: {}; {} keeps its own {} ({})", source, log_quoted(key), fault, action_name(a),
                     keys ? "keys" : "buttons", joined(defaults_of(a)));
        // from_file stays false here, so the second pass gives this action its defaults.
        continue;
      }
      side(of(a)) = names;
      taken.insert(taken.end(), names.begin(), names.end());
      from_file[static_cast<std::size_t>(a)] = true;
    }
    // Waits until every entry of the file is settled, or a default could claim a key that a later
    // entry asks for. If the file only binds redo to U, Redo gets U and Undo keeps just Backspace.
    // An action can end up with an empty list this way.
    for (Action a : kActions) {
      if (from_file[static_cast<std::size_t>(a)]) continue;
      std::vector<std::string> kept;
      for (const std::string& n : defaults_of(a))
        if (!contains(taken, n)) kept.push_back(n);
      taken.insert(taken.end(), kept.begin(), kept.end());
      side(of(a)) = std::move(kept);
    }
  };
  reset();
  read_side(kKeysGroup, true);
  read_side(kGamepadGroup, false);
  // reset() has already raised the revision once, so a load moves it by two; readers should test
  // for a difference, not for a step of one.
  ++revision_;
}

// Writes the bindings of every action, those still at their defaults included.
void Controls::store(Settings& settings) const {
  for (Action a : kActions) {
    settings.set(setting_key(kKeysGroup, a), of(a).keys);
    settings.set(setting_key(kGamepadGroup, a), of(a).buttons);
  }
}

}  // namespace platform
