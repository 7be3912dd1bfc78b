// KeyHelpLine: the line under the bottom bar's buttons that names the keys, in the player's
// language. It shows where the host has a keyboard, and only on landscape screens: a portrait
// screen is a phone's, and its narrow bar keeps its room for the buttons.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace game {

class KeyHelpLine : public platform::Component {
 public:
  static constexpr std::string_view kTerm = "keys.help";

  void Update() override;
};

}  // namespace game
