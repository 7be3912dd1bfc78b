// Desktop notifications through libnotify (freedesktop notifications over the session bus). The
// bus calls run on a worker thread of their own; arrivals come back on the main thread.
#pragma once

#include "platform/online/MainThreadQueue.h"
#include "platform/online/Notifier.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DesktopNotifier : public Notifier {
 public:
  static constexpr const char* kAppName = "Zada & Revu";

  // Icons named in a notification are `icon_folder`/<name>.png when that file exists, otherwise
  // icon names of the desktop's theme. Without a session bus nothing is shown on the desktop
  // (one info line says so) and notifications still arrive in the game.
  DesktopNotifier(World& world, MainThreadQueue& answers, std::filesystem::path icon_folder);
  ~DesktopNotifier() override;

  // Whether a session bus was found when the notifier started.
  bool has_session_bus() const { return has_bus_; }

  // Tests: waits until the bus calls made so far are done.
  bool wait_idle(std::chrono::milliseconds timeout);

 protected:
  std::optional<std::int64_t> present(const Notification& notification, const NotificationChannel& channel) override;

 private:
  struct Core;
  std::string icon_for(const std::string& name) const;

  MainThreadQueue& answers_;
  std::filesystem::path icon_folder_;
  bool has_bus_ = false;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<Core> core_;
};

}  // namespace platform
