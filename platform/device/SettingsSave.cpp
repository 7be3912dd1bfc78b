// Writing chosen settings back into settings.json without disturbing the rest of the file.
#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/device/Settings.h"
#include "platform/json/JsonError.h"
#include "platform/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <variant>

namespace platform {

namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr JsonLimits kSettingsLimits{8, 256};

// The place in the document of a "group/name" key: the group's object (made when missing, put in
// place of a value that is no object, which the loader ignored anyway) and the name in it.
nlohmann::ordered_json& slot(nlohmann::ordered_json& document, std::string_view key) {
  const std::size_t slash = key.find('/');
  if (slash == std::string_view::npos) return document[std::string(key)];
  nlohmann::ordered_json& group = document[std::string(key.substr(0, slash))];
  if (!group.is_object()) group = nlohmann::ordered_json::object();
  return group[std::string(key.substr(slash + 1))];
}

nlohmann::ordered_json to_json(const SettingValue& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

bool Settings::save(const std::vector<std::string_view>& keys) const {
  if (!file_) return true;
  // A link is followed: the file it names is the one that changes, the link stays.
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::weakly_canonical(*file_, ec);
  const std::filesystem::path& file = ec ? *file_ : target;
  const std::string where = log_quoted(file.string());

  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  const FileRead read = read_regular_file(file, kMaxFileBytes);
  if (!read && !read.missing) {
    log::error("{}: {}; the changed settings hold for this run but are not written", where, read.problem);
    return false;
  }
  if (read) {
    try {
      check_json_structure(read.bytes, kSettingsLimits);
      document = nlohmann::ordered_json::parse(read.bytes);
    } catch (const JsonError& e) {
      log::error("{} {}: {}; the file is left as it is, the changed settings hold for this run only", where, e.where(),
                 e.reason());
      return false;
    } catch (const nlohmann::json::exception&) {
      log::error("{}: not JSON; the file is left as it is, the changed settings hold for this run only", where);
      return false;
    }
    if (!document.is_object()) {
      log::error("{}: not a JSON object; the file is left as it is, the changed settings hold for this run only",
                 where);
      return false;
    }
  }
  for (std::string_view key : keys) {
    const std::size_t i = index_of(key);
    if (i == static_cast<std::size_t>(-1)) {
      log::error("there is no setting {}; it is not written", log_quoted(key));
      continue;
    }
    slot(document, key) = to_json(entries_[i].value);
  }

  std::filesystem::path fresh = file;
  fresh += ".new";
  if (const auto problem = write_whole_file(fresh, document.dump(2) + "\n", kOwnerOnlyFile)) {
    log::error("{}: {}; the changed settings hold for this run but are not written", where, *problem);
    std::filesystem::remove(fresh, ec);
    return false;
  }
  std::filesystem::rename(fresh, file, ec);
  if (ec) {
    log::error("{}: cannot put the new file in place ({}); the changed settings hold for this run but are not written",
               where, ec.message());
    std::filesystem::remove(fresh, ec);
    return false;
  }
  log::info("wrote {} settings to {}", keys.size(), where);
  return true;
}

}  // namespace platform
