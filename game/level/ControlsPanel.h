// ControlsPanel: the settings' controls panel. Every action of the player's controls is a row: its
// name, its keys and its gamepad buttons. Pressing a row's keys (or buttons) waits for the next key
// (or button): it becomes the action's one key, unless another action has it (refused, with a
// message naming that action); Escape (on a gamepad, B) leaves the binding as it was, and so does
// a touch or a click elsewhere. Reset puts every binding back. Each change is in settings.json at
// once (Preferences::save_controls).
#pragma once

#include "game/level/LevelRecords.h"
#include "platform/controls/Controls.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <optional>
#include <string_view>

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace game {

class LevelsManager;
class LocalizedLabel;

class ControlsPanel : public platform::Component {
 public:
  // What the message line says, by the term of its first part.
  enum class Message { Choose, PressKey, PressButton, Taken, Unknown, Saved, ResetDone };
  static constexpr std::array<std::string_view, 7> kMessageTerms = {
      "controls.choose",  "controls.pressKey", "controls.pressButton", "controls.taken",
      "controls.unknown", "controls.saved",    "controls.resetDone"};

  struct Row {
    ButtonRef keys, buttons;
    LabelRef keysText, buttonsText;
  };

  platform::ObjRef sheet;  // the panel, over the settings, hidden until opened
  ButtonRef open, close, reset;
  std::array<Row, platform::kActions.size()> rows;
  std::array<platform::ObjRef, kMessageTerms.size()> messages;  // one shows at a time
  platform::Ref<LocalizedLabel> messageAction;                  // the action a message names

  void Start() override;
  void Update() override;
  // The settings panel went away: the controls panel closes with it.
  void OnDisable() override;

  void Open();
  void Close();
  // Waits for the key (or, `buttons`, the gamepad button) that `action` takes from now on.
  void Listen(platform::Action action, bool buttons);
  void Reset();

  bool listening() const { return listening_.has_value(); }
  Message message() const { return message_; }
  // Shows the bindings as they are.
  void Refresh();

 private:
  void Say(Message message, std::optional<platform::Action> about = std::nullopt);
  void Take(const std::string& name, bool button);
  void StopListening();
  // Shows the binding waited for in the waiting colour, or back in its own.
  void Mark(bool waiting);

  struct Listening {
    platform::Action action;
    bool buttons;
  };
  std::optional<Listening> listening_;
  Message message_ = Message::Choose;
};

// The panel and its opening button on the controller's settings panel; the panel stands on
// `canvas` over the settings.
void build_controls_panel(platform::World& world, LevelsManager& controller, platform::GameObject& canvas);

}  // namespace game
