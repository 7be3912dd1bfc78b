// Menu, hint and story read-outs (see SceneReadouts.h).
#include "game/level/SceneReadouts.h"

#include "game/dialogs/DialogsManager.h"
#include "game/dialogs/NewDialogManager.h"
#include "game/level/HandNewManager.h"
#include "game/level/LevelsManager.h"
#include "game/levelselect/LevelSelectManager.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace game {

namespace {

// A null result means either that the controller has no level select panel or that the panel lacks
// the component, so callers make one check for both.
const LevelSelectManager* level_select(const LevelsManager& controller) {
  const platform::GameObject* panel = controller.panels.levelSelect.get();
  return panel ? panel->get_component<LevelSelectManager>() : nullptr;
}

// Accepts the text only when the whole of it is a non-negative int. "12" gives 12; "12a" fails
// because parsing stops before the end, "-3" because the value is below zero, and a number too
// large for int because from_chars reports an error.
std::optional<int> level_index(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

// The text of the body shown in a bubble.
std::optional<std::string> bubble_text(const platform::GameObject& bubble) {
  if (!bubble.active_in_hierarchy()) return std::nullopt;
  const auto* parts = bubble.get_component<DialogPanelManager>();
  if (!parts) return std::nullopt;
  // The sizes are tried in this order and the first active body with a text wins. An active body
  // without one does not end the search.
  for (DialogType size : {DialogType::Small, DialogType::Medium, DialogType::Big})
    if (const platform::GameObject* body = parts->Body(size); body && body->active_self())
      if (const auto* text = body->get_component_in_children<platform::Text>(true)) return text->text();
  return std::nullopt;
}

}  // namespace

bool IsLevelSelectClick(std::string_view name) {
  if (!name.starts_with(kLevelSelectClickPrefix)) return false;
  const std::string_view rest = name.substr(kLevelSelectClickPrefix.size());
  // The bare prefix "levels:" leaves an empty rest, which level_index turns down.
  return rest == "prev" || rest == "next" || level_index(rest).has_value();
}

platform::Button* LevelSelectButton(const LevelsManager& controller, std::string_view name) {
  if (!IsLevelSelectClick(name)) return nullptr;
  const LevelSelectManager* levels = level_select(controller);
  if (!levels) return nullptr;
  const std::string_view rest = name.substr(kLevelSelectClickPrefix.size());
  if (rest == "prev") return levels->prev.get();
  if (rest == "next") return levels->next.get();
  // The optional holds a value here: IsLevelSelectClick accepted the name and both arrows are
  // already handled, so the rest must have parsed as an index.
  return levels->ButtonFor(*level_index(rest));
}

std::optional<HandReadout> ReadHand(const platform::World& world) {
  const platform::GameObject* holder = world.find_with_tag("Hand");
  const auto* hand = holder ? holder->get_component<HandNewManager>() : nullptr;
  if (!hand) return std::nullopt;
  // A hidden hand still gives a read-out, with shown false; nullopt is kept for a scene without
  // one.
  return HandReadout{hand->IsShown(), hand->Direction()};
}

std::vector<std::string> ShownStoryLines(const platform::World& world) {
  std::vector<std::string> lines;
  // A DialogsManager takes precedence: when the scene has one, the single-bubble manager is not
  // asked, even if no bubble is showing.
  if (const auto* stack = world.find_component<DialogsManager>()) {
    for (const platform::GameObject* bubble : stack->ShownBubbles())
      if (auto text = bubble_text(*bubble)) lines.push_back(std::move(*text));
  } else if (const auto* single = world.find_component<NewDialogManager>()) {
    if (const platform::GameObject* bubble = single->_panel.get())
      if (auto text = bubble_text(*bubble)) lines.push_back(std::move(*text));
  }
  return lines;
}

std::optional<int> LevelSelectBlock(const LevelsManager& controller) {
  const LevelSelectManager* levels = level_select(controller);
  if (!levels) return std::nullopt;
  return levels->currentBlock;
}

}  // namespace game
