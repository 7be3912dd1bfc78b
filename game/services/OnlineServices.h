// Everything online that a desktop host owns, built from the settings: the main-thread queue, the
// account and database client, the local games service, the two rewarded video sources, desktop
// notifications and cloud messaging; plus the components a scene adds for them.
#pragma once

#include "platform/online/DesktopNotifier.h"
#include "platform/online/HouseVideoSource.h"
#include "platform/online/LocalGamesService.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/Messaging.h"
#include "platform/online/OnlineService.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class GameObject;
class SaveStore;
class Settings;
class World;
}  // namespace platform

namespace game {

class AdsManager;
class GamesPanel;
class GPSManager;
class NotificationManager;
class VideoAdPanel;

struct OnlineServicesOptions {
  std::filesystem::path data_folder;     // where the kept sign-in lives; empty: not kept
  std::filesystem::path content_folder;  // the game's icons/ and video/
  // False: notifications are kept (recorded_notifications) instead of shown on the desktop, as a
  // headless run wants.
  bool desktop_notifications = true;
};

class OnlineServices {
 public:
  // The rewarded clips: the intro video, and the current level's solution replayed.
  static constexpr double kPromotionSeconds = 10.0;
  static constexpr double kReplayStepSeconds = 0.6;
  static constexpr double kReplayMinSeconds = 5.0;
  static constexpr double kReplaySkippableAfter = 3.0;
  static constexpr double kClipLoadSeconds = 0.5;

  // Registers every service with `world`. `settings` and `store` must outlive this; without an API
  // key and a database address the account and the cloud copy stay off and the game plays offline.
  OnlineServices(platform::World& world, const platform::Settings& settings, platform::SaveStore& store,
                 OnlineServicesOptions options);
  // Cuts any call under way, then destroys the world's objects while these services still exist
  // (their components reach them from OnDestroy), and withdraws them from the world. Their frame
  // stages stay, so no frame may run after this.
  ~OnlineServices();
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  platform::MainThreadQueue& queue() { return queue_; }
  platform::OnlineService& online() { return online_; }
  platform::LocalGamesService& games() { return games_; }
  platform::HouseVideoSource& promotion() { return promotion_; }
  platform::HouseVideoSource& replay() { return replay_; }
  platform::Notifier& notifier() { return *notifier_; }
  // The notifications shown so far, when they are kept rather than shown on the desktop.
  const platform::RecordingNotifier* recorded_notifications() const { return recorded_; }
  platform::Messaging& messaging() { return messaging_; }

  // The clip of each source, or nothing when it has none to play.
  static std::optional<platform::HouseClip> IntroClip(const std::filesystem::path& content_folder);
  static std::optional<platform::HouseClip> SolutionClip();

 private:
  platform::World& world_;
  platform::MainThreadQueue queue_;
  platform::OnlineService online_;
  platform::LocalGamesService games_;
  platform::HouseVideoSource promotion_;
  platform::HouseVideoSource replay_;
  platform::VideoAdSources sources_;
  std::unique_ptr<platform::Notifier> notifier_;
  platform::RecordingNotifier* recorded_ = nullptr;  // notifier_, when it keeps what it shows
  platform::Messaging messaging_;
};

// The service components of a scene, on one object, with their panels under `canvas`. The scene
// then wires AdsManager's button and panels and GPSManager's two buttons to its own interface.
struct OnlineSceneParts {
  GPSManager* gps = nullptr;
  AdsManager* ads = nullptr;
  NotificationManager* notifications = nullptr;
  GamesPanel* gamesPanel = nullptr;
  VideoAdPanel* videoPanel = nullptr;
};
OnlineSceneParts AddOnlineSceneParts(platform::World& world, platform::GameObject& canvas);

}  // namespace game
