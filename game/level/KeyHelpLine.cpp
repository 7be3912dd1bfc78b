// The key help line (see KeyHelpLine.h).
#include "game/level/KeyHelpLine.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/keyboard/Keyboard.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace game {

void KeyHelpLine::Update() {
  auto* text = object().get_component<platform::Text>();
  const auto* ui = world().find_service<platform::Ui>();
  if (!text || !ui) return;
  text->set_enabled(world().find_service<platform::Keyboard>() != nullptr && !platform::is_portrait(ui->screen_size()));
}

}  // namespace game
