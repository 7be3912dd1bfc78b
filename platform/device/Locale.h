// The interface language from the system locale, mapped to the names the game stores.
#pragma once

#include "platform/device/Environment.h"

#include <string>
#include <string_view>

namespace platform {

// The languages a locale can report that the game tells apart. Chinese comes in three values: the
// language alone, and the simplified and traditional writings when the locale names one of them.
enum class SystemLanguage {
  Arabic,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Other,
};

// The language of a locale name, in POSIX form (language[_TERRITORY][.codeset][@modifier], e.g.
// "pt_BR.UTF-8") or BCP 47 form ("zh-Hant-TW"). For Chinese, a script (Hans, Hant) or a territory
// that fixes the writing (CN, SG, MY: simplified; TW, HK, MO: traditional) gives the simplified or
// traditional value; "zh" alone, or with another territory, is plain Chinese.
SystemLanguage system_language_for_locale(std::string_view locale);

// The name the game stores for a device language: "Arabic", "Chinese", "French", "German",
// "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Spanish"; every other language,
// simplified and traditional Chinese included, is "English".
std::string_view game_language_name(SystemLanguage language);

// game_language_name(system_language_for_locale(locale)).
std::string language_name_for_locale(std::string_view locale);

// The locale that sets the language of messages, by the POSIX order: LC_ALL, then LC_MESSAGES,
// then LANG, the first that is set and not empty; "C" when none is.
std::string messages_locale(const EnvLookup& env);

}  // namespace platform
