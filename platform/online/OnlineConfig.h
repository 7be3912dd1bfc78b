// Where the account and database services are and how to reach them, from the settings file.
#pragma once

#include "platform/device/Settings.h"
#include "platform/online/HttpClient.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace setting {
// Base addresses of the account service's two REST services. The defaults are the public ones; a
// local emulator or test server is given as e.g. "http://127.0.0.1:9099/identitytoolkit.googleapis.com".
inline constexpr std::string_view kAccountAuthUrl = "account/authUrl";
inline constexpr std::string_view kAccountTokenUrl = "account/tokenUrl";
}  // namespace setting

// The settings keys of the online layer that the game's list does not hold yet; a host that wants
// them in settings.json builds its Settings from game_setting_definitions() plus these.
std::vector<SettingDefinition> online_setting_definitions();

struct OnlineConfig {
  static constexpr std::string_view kDefaultAuthUrl = "https://identitytoolkit.googleapis.com";
  static constexpr std::string_view kDefaultTokenUrl = "https://securetoken.googleapis.com";
  // The kept sign-in (the refresh token, never the password) in the data folder.
  static constexpr std::string_view kTokenFileName = "account.json";

  std::string api_key;  // secret: never logged
  std::string auth_url{kDefaultAuthUrl};
  std::string token_url{kDefaultTokenUrl};
  std::string database_url;          // e.g. https://<project>.firebaseio.com
  std::filesystem::path token_file;  // empty: the sign-in is not kept between runs
  HttpLimits limits;

  // The API key and the database address are set.
  bool configured() const { return !api_key.empty() && !database_url.empty(); }
  // Configured, with the database and both account services on this machine (a test server), which
  // is always reachable, whatever the network.
  bool on_this_machine() const;
  // Why the addresses cannot be used (a refused scheme or host), or nothing.
  std::optional<std::string> problem() const;

  // From the settings: database/apiKey, database/url, and account/authUrl / account/tokenUrl when
  // the settings know those keys. The kept sign-in goes to `data_folder`/account.json (none when
  // `data_folder` is empty).
  static OnlineConfig from_settings(const Settings& settings, const std::filesystem::path& data_folder);
};

}  // namespace platform
