// NotificationManager: the game's local notifications. Registers the one channel, posts a
// notification described by a small table, and logs every notification that arrives.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/online/Notifier.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// A value of the request table; texts are taken in their text form.
using NotificationValue = std::variant<std::string, std::int64_t, double, bool>;
using NotificationArgs = std::map<std::string, NotificationValue, std::less<>>;

// One notification as the level controller asks for it: title and body, the names of its two icon
// resources, and the delay in seconds from now until it fires.
struct NotificationRequest {
  std::string title;
  std::string text;
  std::string icon_small;
  std::string icon_large;
  std::int32_t time = 0;
};

class NotificationManager : public platform::Component {
 public:
  static constexpr std::string_view kChannelId = "12345";
  static constexpr std::string_view kChannelName = "Default Channel";
  static constexpr std::string_view kChannelDescription = "Generic notifications";
  static constexpr int kChannelImportance = 3;

  // The manager of the current scene, set when it is created; empty once it is gone.
  static platform::Ref<NotificationManager> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Posts one notification: "title", "text", "icon_small" and "icon_large" (any values, in their
  // text form) and "time" (an integer: seconds from now). A table without one of them, or with a
  // "time" that is no whole number of seconds of 0 or more, is refused with an error line.
  void SendNotification(const NotificationArgs& args);
  // The same from a typed request.
  void SendNotification(const NotificationRequest& args);

  // Requests this manager took (posted, or logged where no notification service exists), and the
  // last one.
  int sent() const { return sent_; }
  const NotificationRequest& last() const { return last_; }

  // The text form of a value: texts as they are, numbers in decimal, flags as true / false.
  static std::string TextOf(const NotificationValue& value);
  // The log entry for an arrival.
  static std::string ReceivedText(const platform::ReceivedNotification& arrival);

 private:
  int sent_ = 0;
  NotificationRequest last_;
};

}  // namespace game
