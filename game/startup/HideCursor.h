// HideCursor: the game-pointer key (K unless the controls say otherwise) shows the game's own
// pointer picture, the system-pointer key (L) brings back the system pointer; the system pointer
// wins when both are held. Lives for the whole run once created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

#include <string>
#include <string_view>

namespace game {

class HideCursor : public platform::Component {
 public:
  // The keys without a controls service.
  static constexpr char kShowKey = 'K';
  static constexpr char kSystemKey = 'L';
  // The game's pointer picture (drawn with the menu art) and the pixel it points with, counted
  // from its top left.
  static constexpr std::string_view kPointerPicture = "ui_pointer";
  static constexpr int kPointerPixels = 48;
  static constexpr platform::Vec2 kPointerHotSpot{3.0f, 3.0f};

  std::string cursorTexture;  // the pointer picture by name
  platform::PointerMode cursorMode = platform::PointerMode::Auto;
  platform::Vec2 hotSpot{0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace game
