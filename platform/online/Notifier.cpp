// Channels, waiting notifications and arrivals.
#include "platform/online/Notifier.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <cmath>

namespace platform {

// Holds each accepted notification with an absolute due time and, in the Input stage, passes the
// due ones to the subclass's present(). send() checks channel and delay; step() looks the channel
// up again by id and, when present() returns an id, reports the arrival through received().
Notifier::Notifier(World& world) : world_(world) {
  world.provide<Notifier>(this);
  world.add_stage(FrameStage::Input, [this] { step(); });
}

void Notifier::register_channel(NotificationChannel channel) {
  // A known id is overwritten in place, so ids stay unique and notifications already waiting fire
  // with the newer channel.
  for (NotificationChannel& known : channels_) {
    if (known.id == channel.id) {
      known = std::move(channel);
      return;
    }
  }
  channels_.push_back(std::move(channel));
}

const NotificationChannel* Notifier::channel(std::string_view id) const {
  for (const NotificationChannel& known : channels_)
    if (known.id == id) return &known;
  return nullptr;
}

bool Notifier::send(Notification notification, std::string_view channel_id) {
  if (!channel(channel_id)) {
    log::error("notifications: the channel {} was never registered; the notification {} is not sent",
               log_quoted(channel_id), log_quoted(notification.title));
    return false;
  }
  // A NaN or infinite due time would never compare as reached, and the entry would wait forever.
  if (!std::isfinite(notification.delay_seconds) || notification.delay_seconds < 0.0) {
    log::error("notifications: the delay of {} is not zero or more seconds; it is not sent",
               log_quoted(notification.title));
    return false;
  }
  // Sent at 100.0 with a delay of 5, it is due at 105.0, whatever the frame rate.
  const double due = world_.clock().real_time() + notification.delay_seconds;
  waiting_.push_back({due, std::move(notification), std::string(channel_id)});
  return true;
}

void Notifier::received(const ReceivedNotification& arrival) {
  if (on_received_) on_received_(arrival);
}

void Notifier::step() {
  if (waiting_.empty()) return;
  const double now = world_.clock().real_time();
  // Take the due ones out first: presenting may send more (from the handler).
  std::vector<Waiting> due;
  // Due entries leave in the order sent, not by due time. After an erase the next entry sits at i,
  // so i advances just for those kept.
  for (std::size_t i = 0; i < waiting_.size();) {
    if (waiting_[i].due <= now + kTimeEpsilon) {
      due.push_back(std::move(waiting_[i]));
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const Waiting& w : due) {
    const NotificationChannel* on = channel(w.channel);
    if (!on) continue;
    // A copy, because present() or the handler may register a channel, and growing channels_ would
    // leave `on` dangling.
    const NotificationChannel channel_copy = *on;
    if (const std::optional<std::int64_t> id = present(w.notification, channel_copy))
      received({*id, w.notification.title, w.notification.text, channel_copy.id});
  }
}

std::optional<std::int64_t> RecordingNotifier::present(const Notification& notification,
                                                       const NotificationChannel& channel) {
  const std::int64_t id = next_id();
  shown_.push_back({notification, channel, world().clock().real_time(), id});
  return id;
}

}  // namespace platform
