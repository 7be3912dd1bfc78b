// Locale parsing and the device-language table.
#include "platform/device/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Turns a locale name into one of the language names the game stores. The environment gives the
// locale string, the string is cut into lowercase subtags, the first subtag is looked up in a
// table, and the resulting enum value is mapped to a name. Only Chinese looks at the remaining
// subtags. Whatever is not recognised ends as "English", so a caller always gets a usable name.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr std::array<std::pair<std::string_view, SystemLanguage>, 11> kLanguageCodes{{
    {"ar", SystemLanguage::Arabic},
    {"de", SystemLanguage::German},
    {"en", SystemLanguage::English},
    {"es", SystemLanguage::Spanish},
    {"fr", SystemLanguage::French},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"zh", SystemLanguage::Chinese},
}};

// Two passes let a script win over a territory wherever each stands: "zh-Hans-TW" is simplified
// although TW alone means traditional.
SystemLanguage chinese_variant(const std::vector<std::string>& subtags) {
  for (const std::string& tag : subtags) {
    if (tag == "hans") return SystemLanguage::ChineseSimplified;
    if (tag == "hant") return SystemLanguage::ChineseTraditional;
  }
  for (const std::string& tag : subtags) {
    if (tag == "cn" || tag == "sg" || tag == "my") return SystemLanguage::ChineseSimplified;
    if (tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

// "pt_BR.UTF-8" is cut to "pt_BR" and split into "pt" and "br"; "zh-Hant-TW" becomes "zh", "hant",
// "tw". With neither '.' nor '@' both finds give npos, and the whole name is kept.
SystemLanguage system_language_for_locale(std::string_view locale) {
  // The codeset and the modifier say nothing about the language.
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = locale.find_first_of("_-", start);
    // Runs at least once, even for an empty locale, so parts.front() below exists; an empty first
    // part matches no code and gives Other.
    parts.push_back(lower(locale.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const auto it = std::find_if(kLanguageCodes.begin(), kLanguageCodes.end(),
                               [&](const auto& entry) { return entry.first == parts.front(); });
  if (it == kLanguageCodes.end()) return SystemLanguage::Other;
  if (it->second != SystemLanguage::Chinese) return it->second;
  return chinese_variant(std::vector<std::string>(parts.begin() + 1, parts.end()));
}

std::string_view game_language_name(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Arabic:
      return "Arabic";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Italian:
      return "Italian";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::Spanish:
      return "Spanish";
    // These two have no name of their own here: "zh_CN.UTF-8" gives "English", while plain "zh"
    // gives "Chinese".
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
    case SystemLanguage::English:
    case SystemLanguage::Other:
      break;
  }
  return "English";
}

std::string language_name_for_locale(std::string_view locale) {
  return std::string(game_language_name(system_language_for_locale(locale)));
}

std::string messages_locale(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = env(name);
    if (value && !value->empty()) return *value;
  }
  // "C" matches no language code, so it ends as "English".
  return "C";
}

}  // namespace platform
