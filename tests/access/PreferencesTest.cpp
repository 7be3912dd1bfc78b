// The player's preferences in settings.json: what the file says holds, a value the game cannot use
// (of the wrong type too) falls back to its default with one warning that names the file and the key, the desktop's
// wish for less motion holds until the player chooses, and a change is written back at once with the rest of the file
// untouched.
#include "game/view/Preferences.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/MotionPreference.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Ui.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using platform::LogLevel;

// Checks the preferences against a real settings.json in a scratch folder, and the reading of the
// desktop's own wish for less motion. A test writes the file, loads it through Settings, builds
// Preferences on top, then looks at the values, the captured log and the file's text. Definitions
// must be added before the load, and the text read back here is compared as it stands, so the
// written layout matters. The last two tests need no Preferences: they feed settings text and a
// made-up environment straight to the platform functions.
std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferencesTest : public ::testing::Test {
 protected:
  // Several tests provoke warnings or errors on purpose; these are counted in `captured`, so
  // stderr is silenced for the test and switched back on afterwards.
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }

  // Settings read from `text` written to settings.json, with the preferences' keys known.
  platform::Settings& settings_from(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before load() reads it. Opening it also replaces what an earlier call wrote.
    std::ofstream(file) << text;
    settings.add_definitions(game::preference_setting_definitions());
    settings.load(file);
    return settings;
  }

  platform::LogCapture captured;
  zr_test::ScratchFolder folder;
  // Built from `folder`, so it must stay declared after it; `device` depends on `world` in the
  // same way.
  std::filesystem::path file = folder.path() / "settings.json";
  platform::World world;
  platform::Device device{world};
  platform::Settings settings;
};

TEST_F(PreferencesTest, TheFileSaysWhatHolds) {
  game::Preferences p(
      world, &settings_from(R"({"accessibility": {"palette": "tritanopia", "reducedMotion": true, "textSize": 150}})"));
  // The file's word for this palette is "tritanopia", not the name of the enumerator.
  EXPECT_EQ(p.palette(), game::Palette::BlueYellowSafe);
  EXPECT_TRUE(p.reduced_motion());
  EXPECT_TRUE(p.motion_chosen());
  EXPECT_EQ(p.text_size(), 150);
  EXPECT_EQ(captured.count(LogLevel::Warning) + captured.count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, ADamagedEntryFallsBackToItsDefaultWithOneLineNamingFileAndKey) {
  struct Case {
    const char* text;
    const char* key;
    LogLevel level;
  };
  // The expected keys differ by the kind of damage: a value of the wrong type is reported with a
  // leading slash, while one of the right type that the game does not offer, such as 130, is
  // reported without it.
  const Case cases[] = {
      {R"({"accessibility": {"palette": "purple"}})", "accessibility/palette", LogLevel::Warning},
      {R"({"accessibility": {"palette": 3}})", "/accessibility/palette", LogLevel::Warning},
      {R"({"accessibility": {"textSize": 130}})", "accessibility/textSize", LogLevel::Warning},
      {R"({"accessibility": {"textSize": "big"}})", "/accessibility/textSize", LogLevel::Warning},
      {R"({"accessibility": {"reducedMotion": "yes"}})", "/accessibility/reducedMotion", LogLevel::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The count below must be exactly one for this case, so lines from the previous one are
    // dropped; the fresh Settings likewise keeps its values out.
    captured.clear();
    platform::Settings fresh;
    std::ofstream(file, std::ios::trunc) << c.text;
    fresh.add_definitions(game::preference_setting_definitions());
    fresh.load(file);
    game::Preferences p(world, &fresh);
    EXPECT_EQ(p.palette(), game::Palette::Default);
    EXPECT_EQ(p.text_size(), 100);
    EXPECT_FALSE(p.reduced_motion());
    // The total over both levels is checked first, then the expected level, so a second line at
    // the other level would fail as well.
    ASSERT_EQ(captured.count(LogLevel::Warning) + captured.count(LogLevel::Error), 1u);
    EXPECT_EQ(captured.count(c.level), 1u);
    EXPECT_TRUE(captured.contains(c.level, file.string()));
    EXPECT_TRUE(captured.contains(c.level, c.key));
    EXPECT_EQ(read_all(file), c.text) << "reading never rewrites the file";
  }
}

TEST_F(PreferencesTest, TheDesktopsWishHoldsUntilThePlayerChooses) {
  // The file has an entry but none about motion, so the player counts as not having chosen.
  game::Preferences p(world, &settings_from(R"({"account": {"email": "a@b.c"}})"));
  EXPECT_FALSE(p.reduced_motion());
  // The wish changes after the preferences were built, so they have to follow it while running and
  // not just at the start.
  device.set_prefers_reduced_motion(true);
  EXPECT_TRUE(p.reduced_motion());
  EXPECT_FALSE(p.motion_chosen());
  p.set_reduced_motion(false);
  EXPECT_FALSE(p.reduced_motion()) << "the player's choice wins over the desktop";
  EXPECT_TRUE(p.motion_chosen());

  // read_all finishes before settings_from opens the same file for writing, so the text is
  // complete when it is written back and loaded as a new start would find it.
  game::Preferences again(world, &settings_from(read_all(file)));
  EXPECT_FALSE(again.reduced_motion()) << "and it is kept for the next start";
}

TEST_F(PreferencesTest, AChangeIsWrittenAtOnceAndTheRestOfTheFileStays) {
  game::Preferences p(world, &settings_from(R"({"account": {"email": "a@b.c", "password": "pw"}, "mine": 1})"));
  p.set_palette(game::Palette::HighContrast);
  p.set_text_size(125);
  // The refusal must leave the earlier 125 in force, both in memory and in the file.
  p.set_text_size(140);  // refused
  const std::string text = read_all(file);
  EXPECT_NE(text.find(R"("palette": "highContrast")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("textSize": 125)"), std::string::npos) << text;
  // The account and the unknown key "mine" are no preferences, yet they must survive both writes.
  EXPECT_NE(text.find(R"("password": "pw")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("mine": 1)"), std::string::npos) << text;
  EXPECT_EQ(p.text_size(), 125);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "140 is not a text size"));
}

TEST_F(PreferencesTest, ReducedMotionReachesTheInterface) {
  platform::RenderSettings render(world);
  platform::Ui ui(world, render);
  // Without settings the preferences begin at their defaults and still take changes.
  game::Preferences p(world, nullptr);
  // apply() hands the current state to the interface once; the later change has to arrive without
  // a second call.
  p.apply();
  EXPECT_FALSE(ui.reduced_motion());
  p.set_reduced_motion(true);
  EXPECT_TRUE(ui.reduced_motion());
}

TEST(MotionPreference, TheToolkitSettingsFileSaysWhetherAnimationsAreOff) {
  struct Case {
    const char* ini;
    platform::AnimationWish wish;
  };
  // The key counts only inside [Settings], with spaces around it and CRLF line ends accepted and 0
  // read like false. A file that does not mention it gives Unstated, which is kept apart from On.
  const Case cases[] = {
      {"[Settings]\ngtk-enable-animations=false\n", platform::AnimationWish::Off},
      {"[Settings]\n  gtk-enable-animations = 0  \n", platform::AnimationWish::Off},
      {"[Settings]\r\ngtk-enable-animations=true\r\n", platform::AnimationWish::On},
      {"[Settings]\ngtk-theme-name=Adwaita\n", platform::AnimationWish::Unstated},
      {"[Other]\ngtk-enable-animations=false\n", platform::AnimationWish::Unstated},
      {"# gtk-enable-animations=false\n[Settings]\n", platform::AnimationWish::Unstated},
      {"", platform::AnimationWish::Unstated},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::animation_wish(c.ini), c.wish) << c.ini;
}

TEST(MotionPreference, GtkFourSpeaksBeforeGtkThreeInTheUsersConfigurationFolder) {
  zr_test::ScratchFolder folder;
  // Pointing the configuration folder at the scratch folder keeps the settings of the machine
  // running the test out of the result.
  std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", folder.path().string()}};
  // The map is captured by reference, so the edits to `env` further down are seen by this same
  // lookup. An absent name gives nullopt, not an empty string.
  const platform::EnvLookup lookup = [&env](std::string_view name) -> std::optional<std::string> {
    const auto it = env.find(std::string(name));
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_FALSE(platform::desktop_prefers_reduced_motion(lookup)) << "no file says anything";
  std::filesystem::create_directories(folder.path() / "gtk-3.0");
  std::ofstream(folder.path() / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-enable-animations=false\n";
  EXPECT_TRUE(platform::desktop_prefers_reduced_motion(lookup));
  std::filesystem::create_directories(folder.path() / "gtk-4.0");
  // The GTK 3 file still says false, so the result can turn only if the GTK 4 file is preferred.
  std::ofstream(folder.path() / "gtk-4.0" / "settings.ini") << "[Settings]\ngtk-enable-animations=true\n";
  EXPECT_FALSE(platform::desktop_prefers_reduced_motion(lookup));
  // With the first variable gone the search falls back to HOME, here a folder that was not
  // created, so there is no file to read and the answer is false.
  env.erase("XDG_CONFIG_HOME");
  env["HOME"] = (folder.path() / "nobody").string();
  EXPECT_FALSE(platform::desktop_prefers_reduced_motion(lookup)) << "~/.config of a home without one";
}

}  // namespace
