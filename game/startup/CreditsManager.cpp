// The credits buttons (see CreditsManager.h).
#include "game/startup/CreditsManager.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/ui/Button.h"

namespace game {

void CreditsManager::Start() {
  const std::array<platform::Ref<platform::Button>*, 5> buttons{&web, &policy, &facebook, &instagram, &twitter};
  static_assert(buttons.size() == platform::setting::kCreditsPages.size());
  const auto* settings = world().find_service<platform::Settings>();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    platform::Button* button = buttons[i]->get();
    if (!button) continue;
    const std::string_view key = platform::setting::kCreditsPages[i];
    // A page with no address has nothing to open: its button is not shown at all.
    if (!settings || settings->text(key).empty()) {
      button->object().set_active(false);
      continue;
    }
    button->add_listener([this, key] { OpenPage(key); });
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
