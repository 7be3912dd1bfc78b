// Notifications in the browser build, through the page's Notifications API. The page asks for
// permission once, when the first level starts (request_notification_permission); until the
// player allows them, notifications reach the game but show nothing.
#include "platform/device/Log.h"
#include "platform/online/DesktopNotifier.h"

#include <emscripten.h>

namespace platform {
namespace {

// clang-format off
EM_JS(int, zr_notifications_supported, (), { return typeof Notification !== 'undefined' ? 1 : 0; });

EM_JS(void, zr_notification_show, (const char* title, const char* text, const char* icon), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
  try {
    new Notification(UTF8ToString(title), {body: UTF8ToString(text), icon: UTF8ToString(icon) || undefined});
  } catch (e) {
    // Some browsers show notifications only from a service worker.
    if (navigator.serviceWorker) navigator.serviceWorker.ready.then(function(r) {
      r.showNotification(UTF8ToString(title), {body: UTF8ToString(text)});
    });
  }
});
// clang-format on

}  // namespace

struct DesktopNotifier::Core {};

DesktopNotifier::DesktopNotifier(World& world, MainThreadQueue& answers, std::filesystem::path icon_folder)
    : Notifier(world),
      answers_(answers),
      icon_folder_(std::move(icon_folder)),
      has_bus_(zr_notifications_supported()),
      alive_(std::make_shared<bool>(true)) {
  if (!has_bus_) log::info("notifications: this browser has none; notifications reach the game only");
}

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::wait_idle(std::chrono::milliseconds) {
  return true;
}

// The page's icons are its own files beside it, by name.
std::string DesktopNotifier::icon_for(const std::string& name) const {
  return name.empty() ? std::string() : "icons/" + name + ".png";
}

// Shown at once; the arrival reaches the game on the next frame, as the desktop's does.
std::optional<std::int64_t> DesktopNotifier::present(const Notification& notification,
                                                     const NotificationChannel& channel) {
  if (has_bus_)
    zr_notification_show(notification.title.c_str(), notification.text.c_str(),
                         icon_for(notification.icon_large).c_str());
  ReceivedNotification arrival{next_id(), notification.title, notification.text, channel.id};
  std::weak_ptr<bool> alive = alive_;
  answers_.post([this, alive, arrival] {
    if (alive.lock()) received(arrival);
  });
  return std::nullopt;
}

}  // namespace platform
