// HideCursor: K shows the game's own pointer picture, L brings back the system pointer (L wins
// when both are held). Lives for the whole run once created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

#include <string>

namespace game {

class HideCursor : public platform::Component {
 public:
  static constexpr char kShowKey = 'K';
  static constexpr char kSystemKey = 'L';

  std::string cursorTexture;  // the pointer picture by name
  platform::PointerMode cursorMode = platform::PointerMode::Auto;
  platform::Vec2 hotSpot{0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace game
