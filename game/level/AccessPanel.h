// AccessPanel: the accessibility sheet of the settings panel: the board's palette, reduced motion,
// the interface text size and whether swipes made while the characters step are kept. Each press changes the player's
// preferences at once (and settings.json with them); the sheet shows what holds.
#pragma once

#include "game/level/LevelRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class World;
}

namespace game {

class LevelsManager;
class LocalizedLabel;

class AccessPanel : public platform::Component {
 public:
  platform::ObjRef sheet;  // over the settings panel, hidden until opened
  ButtonRef open, close, palette, motion, textSize, moveBuffer;
  platform::Ref<LocalizedLabel> paletteName;  // the palette button's caption
  LabelRef textSizeValue;                     // "125 %"
  std::string onPicture, offPicture;          // the toggles' two faces

  void Start() override;
  // The settings panel went away: the sheet closes with it.
  void OnDisable() override;

  void Open();
  void Close();
  void NextPalette();
  void ToggleMotion();
  // Also for the board in play: its swipe input keeps swipes or not from the next one on.
  void ToggleMoveBuffer();
  void NextTextSize();

  // Shows the preferences as they hold.
  void Refresh();
};

// The sheet and its opening button on the controller's settings panel.
void build_access_panel(platform::World& world, LevelsManager& controller);

}  // namespace game
