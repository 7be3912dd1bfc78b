// The interface language from the locale: the device-language table and the variables read.
#include "TestEnv.h"
#include "platform/device/Device.h"
#include "platform/device/Locale.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Locale, LanguageNameForLocale) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {
      {"pt_BR.UTF-8", "Portuguese"},
      {"pt", "Portuguese"},
      {"pt-PT", "Portuguese"},
      {"es_ES.UTF-8", "Spanish"},
      {"es-419", "Spanish"},
      {"ru_RU.KOI8-R", "Russian"},
      {"fr_CA", "French"},
      {"FR_fr", "French"},
      {"de_AT@euro", "German"},
      {"it_CH.UTF-8", "Italian"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR.UTF-8", "Korean"},
      {"ar_EG.UTF-8", "Arabic"},
      {"en_GB.UTF-8", "English"},
      {"sv_SE.UTF-8", "English"},
      {"nl", "English"},
      {"he_IL", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      // Chinese: "zh" alone is the language; a locale that names the writing, by script or by a
      // territory that fixes it, reports simplified or traditional Chinese, which fall under any
      // other language.
      {"zh", "Chinese"},
      {"zh.UTF-8", "Chinese"},
      {"zh_CN.UTF-8", "English"},
      {"zh_SG", "English"},
      {"zh_TW.UTF-8", "English"},
      {"zh_HK", "English"},
      {"zh-Hans", "English"},
      {"zh-Hant-TW", "English"},
      {"zh_US", "Chinese"},
  };
  for (const auto& c : cases) EXPECT_EQ(language_name_for_locale(c.locale), c.language) << c.locale;
}

TEST(Locale, ChineseVariantsAreValuesOfTheirOwn) {
  EXPECT_EQ(system_language_for_locale("zh"), SystemLanguage::Chinese);
  EXPECT_EQ(system_language_for_locale("zh_CN"), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(system_language_for_locale("zh-Hant-CN"), SystemLanguage::ChineseTraditional);  // the script decides
  EXPECT_EQ(system_language_for_locale("zh_MO"), SystemLanguage::ChineseTraditional);
}

TEST(Locale, MessagesLocaleFollowsThePosixOrder) {
  const struct {
    std::map<std::string, std::string, std::less<>> env;
    const char* locale;
  } cases[] = {
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "de_DE.UTF-8"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, "fr_FR"},
      {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR.UTF-8"},
      {{{"LANGUAGE", "ru"}}, "C"},
      {{}, "C"},
  };
  for (const auto& c : cases) EXPECT_EQ(messages_locale(fake_env(c.env)), c.locale);
}

TEST(Locale, DeviceReportsTheLanguageOfItsEnvironment) {
  EXPECT_EQ(Device(fake_env({{"LANG", "pt_BR.UTF-8"}})).interface_language(), "Portuguese");
  EXPECT_EQ(Device(fake_env({{"LANG", "sv_SE.UTF-8"}})).interface_language(), "English");
  Device device(fake_env({}));
  EXPECT_EQ(device.locale(), "C");
  device.set_locale("ar_SA.UTF-8");
  EXPECT_EQ(device.interface_language(), "Arabic");
}

}  // namespace
