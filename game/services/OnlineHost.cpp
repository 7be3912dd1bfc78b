// The host's settings and online services.
#include "game/services/OnlineHost.h"

#include "game/services/IntroOnlineServices.h"
#include "game/services/OnlineServices.h"
#include "game/view/Preferences.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/online/OnlineConfig.h"

namespace game {

// Joins the setting definitions of the platform, the online layer and the game's preferences into
// one list, loads their values, publishes them to the world and, given a save store, builds the
// online services on top. The order matters: settings_ is built from the joined list before any
// file is loaded, and it is loaded before the services read it. Teardown sends the waiting cloud
// writes first and withdraws the settings last.
std::vector<platform::SettingDefinition> OnlineHost::setting_definitions() {
  std::vector<platform::SettingDefinition> definitions = platform::game_setting_definitions();
  for (platform::SettingDefinition& d : platform::online_setting_definitions()) definitions.push_back(std::move(d));
  for (platform::SettingDefinition& d : preference_setting_definitions()) definitions.push_back(std::move(d));
  return definitions;
}

OnlineHost::OnlineHost(platform::World& world, platform::SaveStore* store, OnlineHostOptions options)
    : world_(world), settings_(setting_definitions()) {
  if (options.settings_file) {
    settings_.load(*options.settings_file);
  } else if (options.data_folder) {
    settings_.load(*options.data_folder / platform::Settings::kFileName);
  }
  world.provide<platform::Settings>(&settings_);
  // The settings are already in the world at this point, so an offline game still finds them;
  // services_ and intro_ stay null.
  if (!store) {
    platform::log::info("online: the game does not save on this device; it plays offline");
    return;
  }
  services_ = std::make_unique<OnlineServices>(
      world, settings_, *store,
      OnlineServicesOptions{options.data_folder.value_or(std::filesystem::path()), std::move(options.content_folder),
                            options.desktop_notifications});
  intro_ = std::make_unique<IntroOnlineServices>(world);
}

OnlineHost::~OnlineHost() {
  // The last cloud copy asked for gets a little time to go out; a server that does not answer
  // never holds the game's closing longer than that.
  if (services_ && !services_->online().finish_writes(kClosingWrites))
    platform::log::warning(
        "cloud copy: the last copy was not sent within {} s of closing; the next scene change "
        "writes it again",
        std::chrono::duration<double>(kClosingWrites).count());
  // Destroying the services clears the world, so this must come while the settings and the intro's
  // seam still exist for the objects being destroyed.
  services_.reset();
  intro_.reset();
  if (world_.find_service<platform::Settings>() == &settings_) world_.provide<platform::Settings>(nullptr);
}

}  // namespace game
