// CreditsManager: the credits panel's five buttons open the game's pages in the web browser. The
// addresses are settings (settings.json, keys credits/web, credits/policy, credits/facebook,
// credits/instagram, credits/twitter); the device opens only http and https addresses. A button
// whose page has no address is hidden, and the buttons left close up round the row's middle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>
#include <string_view>

#include <vector>

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace game {

class CreditsManager : public platform::Component {
 public:
  platform::Ref<platform::Button> web;
  platform::Ref<platform::Button> policy;
  platform::Ref<platform::Button> facebook;
  platform::Ref<platform::Button> instagram;
  platform::Ref<platform::Button> twitter;

  // Wires each button to its page, and hides those whose page has no address.
  void Start() override;

  // Opens the page of setting `key`; false (with a log line) when it is not set or refused.
  bool OpenPage(std::string_view key);
};

// Places the `shown` elements of the evenly spaced `row` side by side, at the row's spacing, round
// its middle (the rest of the row was hidden).
void close_up(const std::vector<platform::RectTransform*>& row, const std::vector<platform::RectTransform*>& shown);

}  // namespace game
