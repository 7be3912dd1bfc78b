// The credits buttons (see CreditsManager.h).
#include "game/startup/CreditsManager.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace game {

// Start pairs the buttons with the setting keys by position, hides those whose page has no address
// and gives the others a listener that calls OpenPage, which reads the address again at the press.
// close_up then draws the remaining buttons together, working from the places of the whole row,
// hidden buttons included.
void CreditsManager::Start() {
  const std::array<platform::Ref<platform::Button>*, 5> buttons{&web, &policy, &facebook, &instagram, &twitter};
  // Only the count is checked here; the buttons must also stand in the order of kCreditsPages,
  // since index i picks both.
  static_assert(buttons.size() == platform::setting::kCreditsPages.size());
  const auto* settings = world().find_service<platform::Settings>();
  std::vector<platform::RectTransform*> row;
  std::vector<platform::RectTransform*> shown;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    platform::Button* button = buttons[i]->get();
    if (!button) continue;
    auto* place = button->object().get_component<platform::RectTransform>();
    if (place) row.push_back(place);
    const std::string_view key = platform::setting::kCreditsPages[i];
    // A page with no address has nothing to open: its button is not shown at all.
    if (!settings || settings->text(key).empty()) {
      button->object().set_active(false);
      continue;
    }
    if (place) shown.push_back(place);
    button->add_listener([this, key] { OpenPage(key); });
  }
  close_up(row, shown);
}

void close_up(const std::vector<platform::RectTransform*>& row, const std::vector<platform::RectTransform*>& shown) {
  // Nothing moves when all or none are shown; a row of one stops here too, as the step divides by
  // row.size() - 1.
  if (row.size() < 2 || shown.empty() || shown.size() == row.size()) return;
  const platform::Vec2 first = row.front()->anchored_position();
  const platform::Vec2 step = (row.back()->anchored_position() - first) / static_cast<float>(row.size() - 1);
  const platform::Vec2 middle = first + step * (static_cast<float>(row.size() - 1) * 0.5f);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Counted in steps from the middle: two shown give -0.5 and 0.5, three give -1, 0 and 1. In a
    // row of five from x 0 to 400, two land at 150 and 250.
    const float offset = static_cast<float>(i) - static_cast<float>(shown.size() - 1) * 0.5f;
    shown[i]->set_anchored_position(middle + step * offset);
  }
}

bool CreditsManager::OpenPage(std::string_view key) {
  const auto* settings = world().find_service<platform::Settings>();
  auto* device = world().find_service<platform::Device>();
  if (!settings || !device) {
    platform::log::warning("credits: no settings or device service in this host; the page of {} is not opened", key);
    return false;
  }
  const std::string& address = settings->text(key);
  if (address.empty()) {
    platform::log::warning("credits: settings.json gives no address for {}; the button opens nothing", key);
    return false;
  }
  // The device refuses anything but http and https, with its own error line.
  return device->open_url(address);
}

}  // namespace game
