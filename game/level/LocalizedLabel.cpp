// Labels that follow the interface language (see LocalizedLabel.h).
#include "game/level/LocalizedLabel.h"

#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace game {

// Compares the language last shown with the service's on each frame and translates again after a
// change, or while no text has been set; a new term needs its own Refresh call.
void LocalizedLabel::Update() {
  const auto* text = world().find_service<platform::Localization>();
  if (!shown_ || (text && text->language() != shownLanguage_)) Refresh();
}

void LocalizedLabel::Refresh() {
  auto* label = object().get_component<platform::Text>();
  // Without a label shown_ stays false, so Update tries again next frame.
  if (!label) return;
  const auto* text = world().find_service<platform::Localization>();
  label->set_text(text ? text->translate(term) : term);
  shownLanguage_ = text ? text->language() : std::string();
  shown_ = true;
}

}  // namespace game
