// What a host owns for the online part of the game: the settings read from settings.json in the
// data folder (provided to the world), and, when the game saves, the online services and the
// intro's seam to them. Without a save the game plays offline: no online services at all.
#pragma once

#include "platform/device/Settings.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class SaveStore;
class World;
}  // namespace platform

namespace game {

class IntroOnlineServices;
class OnlineServices;

struct OnlineHostOptions {
  std::optional<std::filesystem::path> data_folder;  // settings.json and the kept sign-in; none: defaults
  std::filesystem::path content_folder;              // the game's icons/ and video/
  // The settings file to read instead of the data folder's settings.json (the simulator's --settings).
  std::optional<std::filesystem::path> settings_file{};
  bool desktop_notifications = true;  // false: kept for the host to read, not shown
};

class OnlineHost {
 public:
  // How long closing waits for the cloud copies still to be sent.
  static constexpr std::chrono::milliseconds kClosingWrites{3000};

  // Create after the engine, destroy before it and before `store`. Reads the settings (a missing
  // file: defaults, which keep the account and the cloud copy off) and, with a store, builds the
  // online services. No frame may run once this is gone: the services' frame stages stay in the world.
  OnlineHost(platform::World& world, platform::SaveStore* store, OnlineHostOptions options);
  // Gives the cloud copies still to be sent up to kClosingWrites, cuts the calls under way and
  // clears the world while the services still exist, then withdraws them.
  ~OnlineHost();
  OnlineHost(const OnlineHost&) = delete;
  OnlineHost& operator=(const OnlineHost&) = delete;

  platform::Settings& settings() { return settings_; }
  // Nothing when the game does not save.
  OnlineServices* services() { return services_.get(); }

  // Every key of settings.json: the game's and the online layer's addresses.
  static std::vector<platform::SettingDefinition> setting_definitions();

 private:
  platform::World& world_;
  platform::Settings settings_;
  std::unique_ptr<OnlineServices> services_;
  std::unique_ptr<IntroOnlineServices> intro_;
};

}  // namespace game
