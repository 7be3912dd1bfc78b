// The online configuration from the settings file.
#include "platform/online/OnlineConfig.h"

#include <algorithm>

namespace platform {
namespace {

// Builds an OnlineConfig from the settings and judges its addresses. from_settings() refuses
// nothing itself: a bad address is stored as given, and problem() reports it when asked. Base
// addresses lose their trailing slashes on the way in.
bool knows(const Settings& settings, std::string_view key) {
  const std::vector<SettingDefinition>& known = settings.known();
  return std::any_of(known.begin(), known.end(), [&](const SettingDefinition& s) { return s.key == key; });
}

// "host/api//" becomes "host/api"; a text of slashes alone ends up empty.
std::string without_trailing_slash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

std::vector<SettingDefinition> online_setting_definitions() {
  return {
      {std::string(setting::kAccountAuthUrl), std::string(OnlineConfig::kDefaultAuthUrl), false},
      {std::string(setting::kAccountTokenUrl), std::string(OnlineConfig::kDefaultTokenUrl), false},
  };
}

std::optional<std::string> OnlineConfig::problem() const {
  const std::pair<const char*, const std::string*> addresses[] = {{"account sign-in address", &auth_url},
                                                                  {"account token address", &token_url},
                                                                  {"database address", &database_url}};
  // Stops at the first refused address, so a second bad one shows up once the first is corrected.
  for (const auto& [what, url] : addresses) {
    if (const std::optional<std::string> refusal = url_refusal(*url))
      return std::string(what) + " " + url_for_log(*url) + ": " + *refusal;
  }
  return std::nullopt;
}

bool OnlineConfig::on_this_machine() const {
  // One address elsewhere is enough for false, as is a missing key or database address.
  return configured() && url_is_loopback(auth_url) && url_is_loopback(token_url) && url_is_loopback(database_url);
}

OnlineConfig OnlineConfig::from_settings(const Settings& settings, const std::filesystem::path& data_folder) {
  OnlineConfig config;
  config.api_key = settings.database_api_key();
  config.database_url = without_trailing_slash(settings.database_url());
  // When the key is not among the known ones, auth_url keeps its built-in default.
  if (knows(settings, setting::kAccountAuthUrl))
    config.auth_url = without_trailing_slash(settings.text(setting::kAccountAuthUrl));
  if (knows(settings, setting::kAccountTokenUrl))
    config.token_url = without_trailing_slash(settings.text(setting::kAccountTokenUrl));
  // Joining an empty folder would give a bare file name, putting the kept sign-in in the working
  // directory; token_file stays empty instead.
  if (!data_folder.empty()) config.token_file = data_folder / kTokenFileName;
  return config;
}

}  // namespace platform
