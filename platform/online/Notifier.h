// Local notifications as the game sees them: channels, notifications that fire after a delay, and
// the event of a notification arriving while the game runs. Fire times follow the real time clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 1 min … 3 default … 4 high
};

struct Notification {
  std::string title;
  std::string text;
  std::string icon_small;  // icon names of the game's content
  std::string icon_large;
  double delay_seconds = 0.0;  // from now until it fires
};

struct ReceivedNotification {
  std::int64_t id = 0;
  std::string title;
  std::string text;
  std::string channel;
};

// Keeps the channels and the notifications waiting for their time; what "showing" means is the
// subclass's. A notification is shown in the first frame whose real time has reached its time and
// is then reported to the received handler.
class Notifier {
 public:
  using ReceivedHandler = std::function<void(const ReceivedNotification&)>;

  // Ticks in the world's Input stage and registers as the world's Notifier.
  explicit Notifier(World& world);
  virtual ~Notifier() = default;
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  // Registers or replaces a channel by id.
  void register_channel(NotificationChannel channel);
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  // Schedules a notification on a registered channel; false, with an error line, for a channel
  // that was never registered or a delay that is not a number of seconds of zero or more.
  bool send(Notification notification, std::string_view channel_id);
  std::size_t waiting() const { return waiting_.size(); }

  // Notifications that arrive while the game runs. One handler; an empty one removes it.
  void set_received_handler(ReceivedHandler handler) { on_received_ = std::move(handler); }

 protected:
  // Shows one notification, on the main thread when it fires. Returns its id when it has arrived
  // at once; nothing when the subclass reports the arrival later through received().
  virtual std::optional<std::int64_t> present(const Notification& notification, const NotificationChannel& channel) = 0;
  // Hands an arrival to the handler, on the main thread.
  void received(const ReceivedNotification& arrival);
  World& world() const { return world_; }
  // Ids for notifications that the showing side does not number itself.
  std::int64_t next_id() { return ++last_id_; }

 private:
  struct Waiting {
    double due = 0.0;
    Notification notification;
    std::string channel;
  };
  void step();
  const NotificationChannel* channel(std::string_view id) const;

  World& world_;
  std::vector<NotificationChannel> channels_;
  std::vector<Waiting> waiting_;
  ReceivedHandler on_received_;
  std::int64_t last_id_ = 0;
};

// Keeps what it shows instead of showing it: for tests and for machines with no desktop session.
class RecordingNotifier : public Notifier {
 public:
  explicit RecordingNotifier(World& world) : Notifier(world) {}

  struct Shown {
    Notification notification;
    NotificationChannel channel;
    double real_time = 0.0;  // when it fired
    std::int64_t id = 0;
  };
  const std::vector<Shown>& shown() const { return shown_; }

 protected:
  std::optional<std::int64_t> present(const Notification& notification, const NotificationChannel& channel) override;

 private:
  std::vector<Shown> shown_;
};

}  // namespace platform
