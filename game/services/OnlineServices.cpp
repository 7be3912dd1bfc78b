// The host's online services and a scene's service components.
#include "game/services/OnlineServices.h"

#include "game/services/Achievements.h"
#include "game/services/AdsManager.h"
#include "game/services/GPSManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicePanels.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Settings.h"

#include <algorithm>

namespace game {
namespace {

// Builds the services a desktop host runs, publishes the two video sources to the world and takes
// every service back out at the end. Each video source gets a find_clip callback, so its clip is
// worked out when asked for: the promotion looks in the content folder, the replay measures the
// current level's hints. The services are members, so addresses held by the world are good only
// while this object lives, and the destructor empties the world before withdrawing them.
platform::HouseVideoOptions PromotionOptions(std::filesystem::path content) {
  platform::HouseVideoOptions o;
  o.name = "promotion";
  o.find_clip = [content = std::move(content)] { return OnlineServices::IntroClip(content); };
  o.load_seconds = OnlineServices::kClipLoadSeconds;
  return o;
}

// The callback captures nothing: SolutionClip reads the level from GameManager at the time of the
// call, so a change of level needs no new options.
platform::HouseVideoOptions ReplayOptions() {
  platform::HouseVideoOptions o;
  o.name = "replay";
  o.find_clip = [] { return OnlineServices::SolutionClip(); };
  o.load_seconds = OnlineServices::kClipLoadSeconds;
  o.skippable_after = OnlineServices::kReplaySkippableAfter;
  o.reload_after_show = true;
  o.needs_initialise = true;
  return o;
}

}  // namespace

// Matches on the stem, so the file's extension does not matter, and the clip is named without one.
// A folder that cannot be opened sets ec and yields an empty range, which ends in nullopt.
std::optional<platform::HouseClip> OnlineServices::IntroClip(const std::filesystem::path& content_folder) {
  std::error_code ec;
  const std::filesystem::path folder = content_folder / "video";
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().stem() == "intro" && entry.is_regular_file(ec))
      return platform::HouseClip{"video/intro", kPromotionSeconds};
  return std::nullopt;
}

std::optional<platform::HouseClip> OnlineServices::SolutionClip() {
  const Level* level = CurrentLevel(GameManager::AA());
  if (!level || level->hints.empty()) return std::nullopt;
  // 5 hints give 3.0 s, which is raised to the 5.0 s minimum; 20 hints give 12.0 s.
  const double seconds = std::max(kReplayMinSeconds, kReplayStepSeconds * static_cast<double>(level->hints.size()));
  return platform::HouseClip{"solution/" + level->name, seconds};
}

// Members are built in their declared order, so queue_ exists before online_ and games_ receive
// it.
OnlineServices::OnlineServices(platform::World& world, const platform::Settings& settings, platform::SaveStore& store,
                               OnlineServicesOptions options)
    : world_(world),
      queue_(world),
      online_(world, queue_, platform::OnlineConfig::from_settings(settings, options.data_folder)),
      games_(world, store, queue_, AchievementCatalogue(&settings), LeaderboardCatalogue(&settings)),
      promotion_(world, PromotionOptions(options.content_folder)),
      replay_(world, ReplayOptions()),
      messaging_(world) {
  if (options.desktop_notifications) {
    notifier_ = std::make_unique<platform::DesktopNotifier>(world, queue_, options.content_folder / "icons");
  } else {
    auto kept = std::make_unique<platform::RecordingNotifier>(world);
    // The plain pointer is taken before the move; notifier_ remains the owner.
    recorded_ = kept.get();
    notifier_ = std::move(kept);
  }
  sources_.rewarded_ad = &promotion_;
  sources_.rewarded_placement = &replay_;
  world.provide<platform::VideoAdSources>(&sources_);
}

namespace {

template <class T>
void withdraw(platform::World& world, const T* service) {
  // Clears the slot only if it still holds this very service, so one provided later by someone
  // else stays in place.
  if (world.find_service<T>() == service) world.provide<T>(nullptr);
}

}  // namespace

OnlineServices::~OnlineServices() {
  online_.cancel();
  world_.clear();
  // Nothing may find these once they are gone.
  withdraw<platform::VideoAdSources>(world_, &sources_);
  withdraw<platform::OnlineService>(world_, &online_);
  withdraw<platform::GamesService>(world_, &games_);
  // The world looks services up by type, and games_ is withdrawn under both its interface and its
  // own class.
  withdraw<platform::LocalGamesService>(world_, &games_);
  withdraw<platform::Notifier>(world_, notifier_.get());
  withdraw<platform::Messaging>(world_, &messaging_);
  withdraw<platform::MainThreadQueue>(world_, &queue_);
}

OnlineSceneParts AddOnlineSceneParts(platform::World& world, platform::GameObject& canvas) {
  OnlineSceneParts parts;
  platform::GameObject& holder = world.create("OnlineServices");
  parts.gps = &holder.add_component<GPSManager>();
  parts.ads = &holder.add_component<AdsManager>();
  parts.notifications = &holder.add_component<NotificationManager>();
  parts.gamesPanel = &world.create("GamesScreens", &canvas).add_component<GamesPanel>();
  parts.videoPanel = &world.create("VideoAd", &canvas).add_component<VideoAdPanel>();
  return parts;
}

}  // namespace game
