// The settings file settings.json beside the save: service ids, account, database, ads, credits
// pages. Known keys with defaults, typed getters, and no value ever written to the log.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class World;

// A text, a flag, a whole number, or a list of texts (key names, in the controls).
using SettingValue = std::variant<std::string, bool, std::int32_t, std::vector<std::string>>;

struct SettingDefinition {
  std::string key;  // "group/name" is the field "name" of the object "group"; "name" is at the top
  SettingValue fallback;
  bool secret = false;  // a password, key or token; no value is logged anyway, secret or not
  // The player's own choice (a palette, the keys): a value of the wrong type is a warning, not an
  // error, and the default holds, as for any value the game cannot use.
  bool preference = false;
};

// The keys of the game's settings.json.
namespace setting {
inline constexpr std::string_view kAccountEmail = "account/email";
inline constexpr std::string_view kAccountPassword = "account/password";
inline constexpr std::string_view kDatabaseUrl = "database/url";
inline constexpr std::string_view kDatabaseApiKey = "database/apiKey";
inline constexpr std::string_view kDatabaseProjectId = "database/projectId";
inline constexpr std::string_view kMessagingSenderId = "messaging/senderId";
inline constexpr std::string_view kGamesServiceAppId = "gamesService/appId";
inline constexpr std::string_view kRewardedAdUnit = "ads/rewardedAdUnit";
inline constexpr std::string_view kVideoAdsGameId = "ads/videoAdsGameId";
inline constexpr std::string_view kAdsTestMode = "ads/testMode";
// The three leaderboards: completed levels, stars, medals.
inline constexpr std::array<std::string_view, 3> kLeaderboards{"leaderboards/levels", "leaderboards/stars",
                                                               "leaderboards/medals"};
// The nineteen achievements, in the order the achievement pass requests them.
inline constexpr std::array<std::string_view, 19> kAchievements{
    "achievements/signedIn", "achievements/firstLevel", "achievements/firstMedal", "achievements/levels1",
    "achievements/hints1",   "achievements/stars1",     "achievements/levels2",    "achievements/medals2",
    "achievements/stars2",   "achievements/levels3",    "achievements/hints2",     "achievements/levels4",
    "achievements/medals3",  "achievements/stars3",     "achievements/levels5",    "achievements/hints3",
    "achievements/medals4",  "achievements/levels6",    "achievements/medals5"};
// The game's page in the store, where the rate panel sends a player who likes the game.
inline constexpr std::string_view kStorePage = "store/page";
// The credits panel's pages: web site, privacy policy, Facebook, Instagram, Twitter.
inline constexpr std::array<std::string_view, 5> kCreditsPages{"credits/web", "credits/policy", "credits/facebook",
                                                               "credits/instagram", "credits/twitter"};
}  // namespace setting

// Every key of the game's settings.json with its default.
std::vector<SettingDefinition> game_setting_definitions();

// Main thread only.
class Settings {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // The game's keys, at their defaults until load().
  Settings();
  explicit Settings(std::vector<SettingDefinition> known);
  // Also registers with the world, so components reach it with world().service<Settings>().
  explicit Settings(World& world);

  // Reads the file. Every key goes back to its default first. A missing file: one info line,
  // defaults. Text that is not JSON, or not an object: one error line naming the file and the
  // position, defaults. A key with a value of the wrong type: an error line naming the key, its
  // default kept. A key the game does not know: a warning line each. Returns whether the file was used.
  bool load(const std::filesystem::path& file);
  // The same for text; `source` names it in messages.
  bool load_text(std::string_view text, std::string_view source);

  // The value of a key. Asking for a key that is not known, or with the wrong type, is a fault of
  // the code: one error line, and an empty value.
  const std::string& text(std::string_view key) const;
  bool flag(std::string_view key) const;
  std::int32_t integer(std::string_view key) const;
  const std::vector<std::string>& list(std::string_view key) const;
  // The value of a key whatever its type; nothing for a key that is not known.
  std::optional<SettingValue> value(std::string_view key) const;
  // Whether the file gave this key a value.
  bool is_set(std::string_view key) const;
  bool is_secret(std::string_view key) const;
  // Sets a key from code (the host, tests). A value of the wrong type: an error line, not set.
  void set(std::string_view key, SettingValue value);
  const std::vector<SettingDefinition>& known() const { return definitions_; }
  // Adds keys the file may hold (the host's parts know theirs), at their defaults; a key known
  // already keeps its definition.
  void add_definitions(const std::vector<SettingDefinition>& more);

  // The file the settings were last loaded from (also when it was missing), where save() writes.
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // Writes the values of `keys` into that file, leaving everything else in it as it was (other
  // keys, their order, keys the game does not know), through a fresh file put in place at once,
  // owner-only, so a crash leaves the old file or the new one whole. A missing file is made. A file
  // that cannot be read as a JSON object is left alone: one error line, false. Without a file
  // (settings from text or code alone) nothing is written and the answer is true: the values live
  // for the run.
  bool save(const std::vector<std::string_view>& keys) const;

  const std::string& account_email() const { return text(setting::kAccountEmail); }
  const std::string& account_password() const { return text(setting::kAccountPassword); }
  const std::string& database_url() const { return text(setting::kDatabaseUrl); }
  const std::string& database_api_key() const { return text(setting::kDatabaseApiKey); }

 private:
  struct Entry {
    SettingValue value;
    bool from_file = false;
  };
  std::size_t index_of(std::string_view key) const;
  const SettingValue* value_of(std::string_view key, std::size_t type) const;
  void reset();

  std::vector<SettingDefinition> definitions_;
  std::vector<Entry> entries_;
  std::optional<std::filesystem::path> file_;
};

}  // namespace platform
