// Loading settings.json: known keys, typed values, one line per fault and never a value in the log.
#include "platform/device/Settings.h"

#include "platform/core/World.h"
#include "platform/device/FileRead.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/json/JsonReader.h"
#include "platform/json/StrictJson.h"

#include <sys/stat.h>

#include <algorithm>

namespace platform {
namespace {

// Keeps a table of known settings and fills it from a JSON file, key by key, so that one bad value
// costs only its own default. Loading runs from load to load_text, which resets the table, checks
// and parses the text, then reads the keys group by group. The typed getters look a key up by name
// and check its type against the fallback's. definitions_ and entries_ run in parallel: index i
// means the same setting in both, and each change to one must keep the other in step.
constexpr std::size_t kText = 0;
constexpr std::size_t kFlag = 1;
constexpr std::size_t kInteger = 2;
constexpr std::size_t kList = 3;
// SettingsSave.cpp compares index_of's result with this same value written out, so the two must
// change together.
constexpr std::size_t kNotKnown = static_cast<std::size_t>(-1);
// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t kMaxFileBytes = 256 * 1024;
// save() repeats this limit and kMaxFileBytes with the same numbers. If its copies were lower, a
// file could load and then be refused when settings are written back.
constexpr platform::JsonLimits kSettingsLimits{8, 256};
constexpr unsigned kOthersMayRead = S_IRGRP | S_IROTH;

// The type is an index into the alternatives of SettingValue, so the constants must follow the
// order of that variant. The default case covers kInteger.
const char* type_name(std::size_t type) {
  switch (type) {
    case kText:
      return "text";
    case kFlag:
      return "true or false";
    case kList:
      return "a list of texts";
    default:
      return "an integer";
  }
}

// Splits at the first slash: "ads/testMode" has the group "ads" and the leaf "testMode". A key
// without a slash has an empty group, which load_text takes as the top level of the document.
std::string_view group_of(std::string_view key) {
  const std::size_t slash = key.find('/');
  return slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
}

std::string_view leaf_of(std::string_view key) {
  const std::size_t slash = key.find('/');
  return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

SettingDefinition text_definition(std::string_view key, bool secret = false) {
  return {std::string(key), std::string(), secret};
}

}  // namespace

std::vector<SettingDefinition> game_setting_definitions() {
  std::vector<SettingDefinition> definitions{
      text_definition(setting::kAccountEmail),
      text_definition(setting::kAccountPassword, true),
      text_definition(setting::kDatabaseUrl),
      text_definition(setting::kDatabaseApiKey, true),
      text_definition(setting::kDatabaseProjectId),
      text_definition(setting::kMessagingSenderId),
      text_definition(setting::kGamesServiceAppId),
      text_definition(setting::kRewardedAdUnit),
      text_definition(setting::kVideoAdsGameId),
      // Test ads until a release build's settings say otherwise: clicking real ads in development
      // breaks the ad networks' rules.
      {std::string(setting::kAdsTestMode), true, false},
  };
  for (std::string_view key : setting::kLeaderboards) definitions.push_back(text_definition(key));
  for (std::string_view key : setting::kAchievements) definitions.push_back(text_definition(key));
  for (std::string_view key : setting::kCreditsPages) definitions.push_back(text_definition(key));
  definitions.push_back(text_definition(setting::kStorePage));
  return definitions;
}

Settings::Settings() : Settings(game_setting_definitions()) {}

// The definitions must be in place before reset(), which builds one entry from each of them.
Settings::Settings(std::vector<SettingDefinition> known) : definitions_(std::move(known)) {
  reset();
}

Settings::Settings(World& world) : Settings() {
  world.provide<Settings>(this);
}

// Rebuilds the entries in the order of the definitions. Values given earlier by a file or by set()
// are lost, but file_ stays.
void Settings::reset() {
  entries_.clear();
  for (const SettingDefinition& definition : definitions_) entries_.push_back({definition.fallback, false});
}

bool Settings::load(const std::filesystem::path& file) {
  // Remembered before the read, so that save() has a target even when the file is missing.
  file_ = file;
  const FileRead read = read_regular_file(file, kMaxFileBytes);
  if (!read) {
    // load_text does its own reset, but this path never gets there; without this line the values
    // of an earlier load would survive.
    reset();
    if (read.missing) {
      log::info("no settings file {}; the default settings are used", log_quoted(file.string()));
    } else {
      log::error("{}: {}; the default settings are used", log_quoted(file.string()), read.problem);
    }
    return false;
  }
  const bool used = load_text(read.bytes, file.string());
  // Warns only when a secret really came from the file, and once at most, naming the first such
  // key; a secret still at its default reveals nothing.
  if (used && (read.permissions & kOthersMayRead) != 0) {
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
      if (!definitions_[i].secret || !entries_[i].from_file) continue;
      log::warning("{} holds {} and other users may read it (mode {:04o}); make it owner-only (chmod 600)",
                   log_quoted(file.string()), log_quoted(definitions_[i].key), read.permissions);
      break;
    }
  }
  return used;
}

bool Settings::load_text(std::string_view text, std::string_view source) {
  reset();
  const std::string where = log_quoted(source);
  nlohmann::json document;
  try {
    // The limits are checked on the raw text before the parser builds a document from it. A
    // failure in either step leaves the defaults that reset() has just put in place.
    check_json_structure(text, kSettingsLimits);
    document = parse_json(text);
  } catch (const JsonError& e) {
    log::error("{} {}: {}; the default settings are used", where, e.where(), e.reason());
    return false;
  }
  if (!document.is_object()) {
    log::error("{} line 1, column 1: expected an object, found {}; the default settings are used", where,
               json_value::kind(document));
    return false;
  }

  JsonReader root(document, UnknownKeys::Collect);
  // Reads the keys of one group from the reader of that group's object. A key the object lacks is
  // skipped, so it keeps its default and is not marked as coming from the file.
  const auto read_keys = [&](JsonReader& reader, std::string_view group) {
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
      if (group_of(definitions_[i].key) != group) continue;
      const std::string_view leaf = leaf_of(definitions_[i].key);
      if (!reader.has(leaf)) continue;
      // The try sits inside the loop so that a bad value ends only its own key. When require
      // throws, neither the assignment nor the from_file line runs, and the entry stays as reset()
      // left it.
      try {
        switch (definitions_[i].fallback.index()) {
          case kText:
            entries_[i].value = reader.require<std::string>(leaf);
            break;
          case kFlag:
            entries_[i].value = reader.require<bool>(leaf);
            break;
          case kList:
            entries_[i].value = reader.require<std::vector<std::string>>(leaf);
            break;
          default:
            entries_[i].value = reader.require<std::int32_t>(leaf);
            break;
        }
        entries_[i].from_file = true;
      } catch (const JsonError& e) {
        if (definitions_[i].preference) {
          log::warning("{} {}: {}; its default is kept", where, log_quoted(e.path()), e.reason());
        } else {
          log::error("{} {}: {}; its default is kept", where, log_quoted(e.path()), e.reason());
        }
      }
    }
  };

  // Each group once, in order of first appearance, so that its object is opened and any fault in
  // it reported a single time. The views point into the keys in definitions_, which must not
  // change during the loop below.
  std::vector<std::string_view> groups;
  for (const SettingDefinition& definition : definitions_)
    if (std::find(groups.begin(), groups.end(), group_of(definition.key)) == groups.end())
      groups.push_back(group_of(definition.key));
  for (std::string_view group : groups) {
    if (group.empty()) {
      read_keys(root, group);
      continue;
    }
    if (!root.has(group)) continue;
    JsonReader child = root.field(group);
    if (!child.value().is_object()) {
      log::error("{} {}: expected an object, found {}; its keys keep their defaults", where, log_quoted(child.path()),
                 json_value::kind(child.value()));
      continue;
    }
    read_keys(child, group);
    child.finish();
  }
  root.finish();
  for (const std::string& path : root.unknown_keys())
    log::warning("{} {}: not a known setting; it is ignored", where, log_quoted(path));

  const auto given = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.from_file; });
  log::info("read {} settings from {}", given, where);
  // True means the text was a JSON object, even if every key in it was refused.
  return true;
}

std::size_t Settings::index_of(std::string_view key) const {
  for (std::size_t i = 0; i < definitions_.size(); ++i)
    if (definitions_[i].key == key) return i;
  return kNotKnown;
}

// The one check behind the four typed getters: a non-null result holds the asked type, so their
// std::get cannot throw. The pointer goes into entries_ and is good only until the next load or
// added definition.
const SettingValue* Settings::value_of(std::string_view key, std::size_t type) const {
  const std::size_t i = index_of(key);
  if (i == kNotKnown) {
    log::error("there is no setting {}; an empty value is used", log_quoted(key));
    return nullptr;
  }
  if (definitions_[i].fallback.index() != type) {
    log::error("the setting {} is not {}; an empty value is used", log_quoted(key), type_name(type));
    return nullptr;
  }
  return &entries_[i].value;
}

const std::string& Settings::text(std::string_view key) const {
  // Static, because the getter returns a reference and the empty text must outlive the call.
  static const std::string kEmpty;
  const SettingValue* v = value_of(key, kText);
  return v ? std::get<std::string>(*v) : kEmpty;
}

bool Settings::flag(std::string_view key) const {
  const SettingValue* v = value_of(key, kFlag);
  return v ? std::get<bool>(*v) : false;
}

std::int32_t Settings::integer(std::string_view key) const {
  const SettingValue* v = value_of(key, kInteger);
  return v ? std::get<std::int32_t>(*v) : 0;
}

const std::vector<std::string>& Settings::list(std::string_view key) const {
  static const std::vector<std::string> kEmpty;
  const SettingValue* v = value_of(key, kList);
  return v ? std::get<std::vector<std::string>>(*v) : kEmpty;
}

// Returns a copy and logs nothing for an unknown key, so it can be used to ask whether a key
// exists.
std::optional<SettingValue> Settings::value(std::string_view key) const {
  const std::size_t i = index_of(key);
  if (i == kNotKnown) return std::nullopt;
  return entries_[i].value;
}

void Settings::add_definitions(const std::vector<SettingDefinition>& more) {
  for (const SettingDefinition& d : more) {
    // Looked up afresh for each item, so a key repeated within the list is also added just once.
    // Keys added after a load stay at their defaults until the next one, since the file's text is
    // not kept.
    if (index_of(d.key) != kNotKnown) continue;
    definitions_.push_back(d);
    entries_.push_back({d.fallback, false});
  }
}

bool Settings::is_set(std::string_view key) const {
  const std::size_t i = index_of(key);
  return i != kNotKnown && entries_[i].from_file;
}

bool Settings::is_secret(std::string_view key) const {
  const std::size_t i = index_of(key);
  return i != kNotKnown && definitions_[i].secret;
}

void Settings::set(std::string_view key, SettingValue value) {
  const std::size_t i = index_of(key);
  if (i == kNotKnown) {
    log::error("there is no setting {}; nothing is set", log_quoted(key));
    return;
  }
  // The fallback fixes a key's type for good; letting another type in here would make the std::get
  // in the getters throw.
  if (definitions_[i].fallback.index() != value.index()) {
    log::error("the setting {} takes {}, not {}; it is left as it was", log_quoted(key),
               type_name(definitions_[i].fallback.index()), type_name(value.index()));
    return;
  }
  // Marks the entry as given, so is_set() is also true for values set from code. The next load
  // drops them.
  entries_[i] = {std::move(value), true};
}

}  // namespace platform
