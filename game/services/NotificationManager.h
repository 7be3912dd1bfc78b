// The local notification service as the level scene reaches it: a component that becomes the
// instance when created, and the request a notification is made of.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

namespace game {

// One notification: title and body, the names of its two icon resources, and the delay in seconds
// from now until it fires.
struct NotificationRequest {
  std::string title;
  std::string text;
  std::string icon_small;
  std::string icon_large;
  std::int32_t time = 0;
};

class NotificationManager : public platform::Component {
 public:
  // The manager of the current scene; empty while no scene holds one. NOTE: no scene holds one
  // until the device's notification service is connected, so the level start sends nothing.
  static inline platform::Ref<NotificationManager> instance;

  void Awake() override;
  void OnDestroy() override;

  // Posts one notification. NOTE: without a device notification service it only counts the
  // request and writes one information line.
  void SendNotification(const NotificationRequest& args);

  int sent() const { return sent_; }
  const NotificationRequest& last() const { return last_; }

 private:
  int sent_ = 0;
  NotificationRequest last_;
};

}  // namespace game
