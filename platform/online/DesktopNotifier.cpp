// libnotify on a worker thread: the only file of the game that includes libnotify.
#include "platform/online/DesktopNotifier.h"

#include "platform/device/Environment.h"
#include "platform/device/Log.h"
#include "platform/online/Worker.h"

#include <libnotify/notify.h>

#include <system_error>

namespace platform {
namespace {

// Shows notifications through libnotify on a worker thread, so a slow desktop does not hold up the
// caller. With a session bus, present() copies what the job needs, posts it and returns no id; the
// job then queues the arrival for the game, whether or not the desktop showed it. Without a bus it
// returns a local id at once and posts nothing.
bool session_bus_present() {
  const EnvLookup env = process_environment();
  if (const std::optional<std::string> address = env("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty())
    return true;
  const std::optional<std::string> runtime = env("XDG_RUNTIME_DIR");
  // With an error code, a missing or unreadable path gives false instead of an exception.
  std::error_code ec;
  return runtime && !runtime->empty() && std::filesystem::is_socket(std::filesystem::path(*runtime) / "bus", ec);
}

NotifyUrgency urgency_of(int importance) {
  // Importance 2 and below is low, 3 is normal, 4 and above is critical.
  if (importance <= 2) return NOTIFY_URGENCY_LOW;
  if (importance >= 4) return NOTIFY_URGENCY_CRITICAL;
  return NOTIFY_URGENCY_NORMAL;
}

}  // namespace

// The flags have no lock: the worker's jobs use them, and the destructor reads one only after
// stopping the worker.
struct DesktopNotifier::Core {
  bool initialised = false;
  bool warned = false;
  Worker worker;  // last: its thread stops before the flags go
};

DesktopNotifier::DesktopNotifier(World& world, MainThreadQueue& answers, std::filesystem::path icon_folder)
    : Notifier(world),
      answers_(answers),
      icon_folder_(std::move(icon_folder)),
      has_bus_(session_bus_present()),
      alive_(std::make_shared<bool>(true)),
      core_(std::make_unique<Core>()) {
  if (!has_bus_)
    log::info("notifications: no desktop session bus; notifications reach the game but are not shown on the desktop");
}

DesktopNotifier::~DesktopNotifier() {
  // Comes first, because jobs use libnotify and set the flag, and notify_uninit must not overlap
  // them.
  core_->worker.stop();
  Core* core = core_.get();
  if (core->initialised) notify_uninit();
}

bool DesktopNotifier::wait_idle(std::chrono::milliseconds timeout) {
  return core_->worker.wait_idle(timeout);
}

std::string DesktopNotifier::icon_for(const std::string& name) const {
  if (name.empty()) return {};
  std::error_code ec;
  const std::filesystem::path file = icon_folder_ / (name + ".png");
  // The path is made absolute because the notification server is another process with its own
  // working directory. Without such a file the bare name is returned, which can name an icon of
  // the desktop's theme.
  if (!icon_folder_.empty() && std::filesystem::is_regular_file(file, ec))
    return std::filesystem::absolute(file, ec).string();
  return name;
}

std::optional<std::int64_t> DesktopNotifier::present(const Notification& notification,
                                                     const NotificationChannel& channel) {
  const std::int64_t local_id = next_id();
  if (!has_bus_) return local_id;

  Core* core = core_.get();
  MainThreadQueue* answers = &answers_;
  std::weak_ptr<bool> alive = alive_;
  ReceivedNotification arrival{local_id, notification.title, notification.text, channel.id};
  // Icons are looked up before posting, so the job does not touch the notifier's members.
  const std::string small_icon = icon_for(notification.icon_small);
  const std::string large_icon = icon_for(notification.icon_large);
  const NotifyUrgency urgency = urgency_of(channel.importance);
  core->worker.post([this, core, answers, alive, arrival, small_icon, large_icon, urgency]() mutable {
    // A failed start is tried again by the next job.
    if (!core->initialised) core->initialised = notify_init(kAppName);
    GError* error = nullptr;
    bool shown = false;
    if (core->initialised) {
      NotifyNotification* n = notify_notification_new(arrival.title.c_str(), arrival.text.c_str(),
                                                      small_icon.empty() ? nullptr : small_icon.c_str());
      notify_notification_set_urgency(n, urgency);
      // The new variant has a floating reference that the hint takes over, so it is not released
      // here.
      if (!large_icon.empty()) notify_notification_set_hint(n, "image-path", g_variant_new_string(large_icon.c_str()));
      notify_notification_set_hint(n, "x-zadarevu-channel", g_variant_new_string(arrival.channel.c_str()));
      shown = notify_notification_show(n, &error);
      if (shown) {
        gint server_id = 0;
        g_object_get(n, "id", &server_id, nullptr);
        // The server's id replaces the local one: local 5 and server 42 arrive as 42. With 0 or
        // less the local id stays.
        if (server_id > 0) arrival.id = server_id;
      }
      g_object_unref(n);
    }
    if (!shown && !core->warned) {
      core->warned = true;
      log::warning("notifications: the desktop did not show a notification ({}); they still reach the game",
                   error && error->message ? error->message : "libnotify could not start");
    }
    // Freed only after the warning above has used its message.
    if (error) g_error_free(error);
    // The pointer is locked when the answer runs, not when it is queued, so an answer that
    // outlives the notifier does nothing.
    answers->post([this, alive, arrival] {
      if (alive.lock()) received(arrival);
    });
  });
  return std::nullopt;
}

}  // namespace platform
