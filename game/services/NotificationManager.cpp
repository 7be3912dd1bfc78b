// The notification channel, requests and the arrival log.
#include "game/services/NotificationManager.h"

#include "game/services/CloudCopy.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

namespace game {

// Posts local notifications through the device's notifier and logs those that arrive. Start
// registers the channel that every send uses and sets the arrival handler. A request comes either
// as loose key and value pairs, which are checked and converted first, or as a finished
// NotificationRequest; the first form ends in the second, so counting and posting happen in one
// place. Text from outside is escaped before it reaches the log.
platform::Ref<NotificationManager> NotificationManager::instance;

void NotificationManager::Awake() {
  instance = ref_as(this);
}

void NotificationManager::OnDestroy() {
  // Leaves the reference alone when a newer manager has already taken it over in its own Awake.
  if (instance.get() == this) instance = {};
}

void NotificationManager::Start() {
  platform::Notifier* notifier = world().find_service<platform::Notifier>();
  if (!notifier) return;
  notifier->register_channel(
      {std::string(kChannelId), std::string(kChannelName), std::string(kChannelDescription), kChannelImportance});
  // Only logs, so it outlives the manager safely.
  notifier->set_received_handler(
      [](const platform::ReceivedNotification& arrival) { platform::log::info("{}", ReceivedText(arrival)); });
}

std::string NotificationManager::TextOf(const NotificationValue& value) {
  // std::visit picks the overload for the type held, so a type added to NotificationValue needs an
  // operator here as well. A whole 5 becomes "5" and a true becomes "true".
  struct Visit {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
  };
  return std::visit(Visit{}, value);
}

std::string NotificationManager::ReceivedText(const platform::ReceivedNotification& arrival) {
  // One line, as every entry of the log: the entry's parts follow one another with a space where
  // a line break would split the log.
  return fmt::format("Notification received : {} Notification received: .Title: {} .Body: {} .Channel: {}", arrival.id,
                     CloudCopy::LogSafe(arrival.title), CloudCopy::LogSafe(arrival.text),
                     CloudCopy::LogSafe(arrival.channel));
}

void NotificationManager::SendNotification(const NotificationArgs& args) {
  static constexpr std::array<std::string_view, 5> kKeys{"title", "text", "icon_small", "icon_large", "time"};
  // All five keys are checked before any is used, which is what allows the find(...)->second calls
  // below to go without an end() test.
  for (std::string_view key : kKeys) {
    if (!args.contains(key)) {
      platform::log::error("notifications: the request has no \"{}\"; nothing was sent", key);
      return;
    }
  }
  const NotificationValue& time = args.find("time")->second;
  // -1 stands for "not a whole number" and falls into the refusal below. A double 5.0 or a text
  // "5" is therefore refused too; only an integer value is taken.
  std::int64_t seconds = -1;
  if (const auto* whole = std::get_if<std::int64_t>(&time)) seconds = *whole;
  // The upper bound, 2147483647, keeps the cast to int32 below from changing the value.
  if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max()) {
    platform::log::error("notifications: \"time\" is {}, not a whole number of seconds of 0 or more; nothing was sent",
                         CloudCopy::LogSafe(TextOf(time)));
    return;
  }
  SendNotification(NotificationRequest{TextOf(args.find("title")->second), TextOf(args.find("text")->second),
                                       TextOf(args.find("icon_small")->second), TextOf(args.find("icon_large")->second),
                                       static_cast<std::int32_t>(seconds)});
}

void NotificationManager::SendNotification(const NotificationRequest& args) {
  // Repeated here because callers can pass a NotificationRequest directly, without the checks of
  // the other overload. A time of 0 is accepted.
  if (args.time < 0) {
    platform::log::error("notifications: \"time\" is {}, below 0; nothing was sent", args.time);
    return;
  }
  // Counted and remembered before the notifier is looked up, so sent_ and last_ cover accepted
  // requests even on a device that cannot post them. Refused requests change neither.
  ++sent_;
  last_ = args;
  platform::Notifier* notifier = world().find_service<platform::Notifier>();
  if (!notifier) {
    platform::log::info("notifications: no notification service on this device; {} was not posted",
                        platform::log_quoted(args.title));
    return;
  }
  // Posts to the channel registered in Start, under the same kChannelId. The delay in whole
  // seconds converts to double exactly.
  notifier->send(
      platform::Notification{args.title, args.text, args.icon_small, args.icon_large, static_cast<double>(args.time)},
      kChannelId);
}

}  // namespace game
