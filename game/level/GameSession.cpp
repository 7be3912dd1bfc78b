// The headless session of the whole game (see GameSession.h).
#include "game/level/GameSession.h"

#include "game/view/Preferences.h"

#include "game/level/HintPickups.h"
#include "game/services/AdsManager.h"
#include "game/services/GPSManager.h"
#include "game/services/OnlineHost.h"
#include "game/services/OnlineServices.h"
#include "game/startup/StartupScenes.h"
#include "game/state/GameAA.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/online/OnlineConfig.h"
#include "platform/scene/Scenes.h"

#include <system_error>

namespace game {
namespace {

// Each frame waits this long at most for the online worker to finish its calls, so the answers
// keep step with the frames; the HTTP client's own time limit is shorter.
constexpr std::chrono::milliseconds kOnlineFrameWait =
    platform::HttpLimits::kTotalTimeout + platform::HttpLimits::kConnectTimeout;

std::size_t count_level_files(const std::filesystem::path& folder) {
  std::size_t count = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) ++count;
  return count;
}

// What outlives scenes for the whole run, as a new start of the game has it: a fresh game state,
// nobody signed in, no rewarded video ready. A session in a process that ran one before starts so.
void start_run_afresh() {
  GameManager::AA(GameAA{});
  GPSManager::accountUserId.reset();
  GPSManager::localUserId.reset();
  AdsManager::isAdAvailable = false;
}

GameSessionOptions with_folders(GameSessionOptions options) {
  if (options.contentFolder.empty()) options.contentFolder = std::filesystem::path(ZR_SOURCE_DIR) / "content";
  return options;
}

}  // namespace

GameSession::GameSession(GameSessionOptions options) : options_(with_folders(std::move(options))) {
  start_run_afresh();
  LevelSessionOptions level;
  static_cast<SessionPace&>(level) = options_;
  level.saveFolder = options_.saveFolder;
  level.textFolder = options_.contentFolder / "text";
  level.screenWidth = options_.screenWidth;
  level.screenHeight = options_.screenHeight;
  level_ = std::make_unique<LevelSession>(std::move(level));
  platform::Engine& engine = level_->engine();

  StartupContent content = startup_content(options_.contentFolder);
  const bool ownLevels = !options_.levelsFolder.empty();
  if (ownLevels) {
    content.levels = options_.levelsFolder;
    content.story.clear();
  }
  levelFiles_ = count_level_files(content.levels);
  if (ownLevels) content.totalLevels = static_cast<int>(levelFiles_);
  pickups_ = std::make_unique<HintPickupTable>(engine.world());
  pickups_->load_folder(content.levels);
  register_startup_scenes(engine.scenes(), std::move(content));

  if (options_.online) {
    OnlineHostOptions host{options_.saveFolder, options_.contentFolder};
    host.settings_file = options_.settingsFile;
    host.desktop_notifications = false;
    online_ = std::make_unique<OnlineHost>(engine.world(), &level_->store(), std::move(host));
    level_->preferences().use(online_->settings());
    level_->preferences().apply();
    if (OnlineServices* services = online_->services()) {
      services->online().set_exchange_observer([this](const platform::HttpExchange& exchange) {
        requests_.push_back({std::string(platform::method_name(exchange.method)), exchange.path, exchange.status});
      });
      if (!options_.networkReachable && services->online().config().on_this_machine())
        engine.device().pin_network_reachable(true);
    }
  }
  if (options_.networkReachable) engine.device().pin_network_reachable(*options_.networkReachable);
  level_->set_stepper([this] { step(); });
}

GameSession::~GameSession() {
  // The preferences go on in a set of their own once the host's settings are gone.
  if (online_) level_->preferences().use_own();
  online_.reset();
  pickups_.reset();
  level_.reset();
  start_run_afresh();
}

void GameSession::step() {
  if (OnlineServices* services = online_ ? online_->services() : nullptr) {
    if (!services->online().wait_idle(kOnlineFrameWait))
      platform::log::error("game session: the online calls did not finish within {} s; the frame goes on",
                           std::chrono::duration_cast<std::chrono::seconds>(kOnlineFrameWait).count());
  }
  level_->engine().frame(level_->step_seconds());
}

bool GameSession::start() {
  platform::Engine& engine = level_->engine();
  engine.world().clock().set_time_scale(1.0f);
  // The intro's texts before the first start has stored a language: the device's, as the window.
  engine.text().set_language(engine.device().interface_language());
  engine.scenes().load(kIntroScenePosition);
  // Before the first frame the switch is made at once; later, at the end of the next frame.
  // The switch is made at once before the first frame, otherwise at the end of the next; the
  // first frame then starts the intro.
  const bool ok = level_->run_until(
      [this, &engine] { return engine.scenes().active_name() == kIntroScene && level_->ready(); }, 1.0);
  if (!ok) platform::log::error("game session: the intro scene was not built");
  return ok;
}

bool GameSession::wait_for_scene(std::string_view scene, double seconds) {
  return level_->run_until([this, scene] { return level_->scene() == scene && level_->ready(); }, seconds);
}

std::vector<std::string> GameSession::unlocked_achievements() const {
  std::vector<std::string> ids;
  if (OnlineServices* services = online_ ? online_->services() : nullptr)
    for (const auto& row : services->games().achievements_screen().rows)
      if (row.unlocked) ids.push_back(row.id);
  return ids;
}

std::vector<LeaderboardScore> GameSession::leaderboard_scores() const {
  std::vector<LeaderboardScore> scores;
  if (OnlineServices* services = online_ ? online_->services() : nullptr)
    for (const auto& row : services->games().leaderboards_screen().rows)
      if (row.best) scores.push_back({row.id, *row.best});
  return scores;
}

std::vector<PostedNotification> GameSession::notifications() const {
  std::vector<PostedNotification> out;
  if (OnlineServices* services = online_ ? online_->services() : nullptr)
    if (const platform::RecordingNotifier* kept = services->recorded_notifications())
      for (const auto& shown : kept->shown()) out.push_back({shown.notification.title, shown.notification.text});
  return out;
}

}  // namespace game
