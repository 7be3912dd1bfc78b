// Speech bubbles (see DialogPanelManager.h).
#include "game/dialogs/DialogPanelManager.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/scene/Templates.h"
#include "platform/text/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// Null when the reference for that size is empty or the type is outside the enum, so callers test
// the result.
platform::GameObject* DialogPanelManager::Body(DialogType type) const {
  switch (type) {
    case DialogType::Big:
      return grande.get();
    case DialogType::Medium:
      return mediano.get();
    case DialogType::Small:
      return chico.get();
  }
  return nullptr;
}

platform::GameObject* MakeBubble(platform::GameObject& presenter, const platform::ObjRef& leftPanel,
                                 const platform::ObjRef& rightPanel, const dlg& line, const SpeakerPictures& pictures) {
  platform::World& world = presenter.world();
  // Only Dare uses the right panel; the other speakers share the left one. BubblePlacement makes
  // the same split when it picks a side, so the two must change together.
  const platform::ObjRef& source = line.character == Character::Dare ? rightPanel : leftPanel;
  const platform::GameObject* templ = source.get();
  const auto* parts = templ ? templ->get_component<DialogPanelManager>() : nullptr;
  auto* templates = world.find_service<platform::Templates>();
  // The panel only supplies the template's name; the bubble itself is a new instance, and the
  // panel is left untouched.
  platform::GameObject* bubble = parts && templates ? templates->instantiate(parts->templateName) : nullptr;
  if (!bubble) {
    platform::log::error("story dialog \"{}\": the bubble template for {} is missing; the line \"{}\" is not shown",
                         presenter.name(), enum_name(line.character), line.text.value_or(""));
    return nullptr;
  }
  bubble->set_parent(&presenter, false);
  bubble->set_local_position(platform::Vec3(0.0f));
  bubble->set_local_scale(platform::Vec3(kBubbleScale));
  bubble->set_active(true);

  auto* copy = bubble->get_component<DialogPanelManager>();
  // Without its parts the bubble is still returned, but no speaker, body, text or picture is set,
  // and BubblePlacement leaves it where it is.
  if (!copy) return bubble;
  copy->speaker = line.character;
  // Each body is switched explicitly, so the result does not depend on which ones the template had
  // active.
  for (DialogType size : {DialogType::Small, DialogType::Medium, DialogType::Big})
    if (platform::GameObject* body = copy->Body(size)) body->set_active(size == line.dialogType);
  if (platform::GameObject* body = copy->Body(line.dialogType)) {
    if (auto* label = body->get_component_in_children<platform::Text>(true)) {
      const auto* text = world.find_service<platform::Localization>();
      const std::string term = line.text.value_or("");
      // An empty term is not looked up, and without a localization service the raw term is shown.
      label->set_text(text && !term.empty() ? text->translate(term) : term);
    }
  }
  // Dare's bubble keeps the picture that came with its template.
  if (platform::Image* picture = copy->icon.get()) {
    if (line.character == Character::Dore) picture->set_picture(pictures.dore);
    if (line.character == Character::Zezad) picture->set_picture(pictures.verde);
  }
  return bubble;
}

}  // namespace game
